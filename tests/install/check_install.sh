#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the program, its map sources' and print libraries,
# its sector pictures (where the program looks for them: ../share/zarn/sectors from its bin folder), its
# desktop entry, icon and the MIME type of its scenario files with its icon, the software-centre entry, the
# manual pages, the bash completion, the copyright and the changelog are there.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
fail=0
for f in bin/zarn share/zarn/sectors/360.bmp share/zarn/sectors/180.bmp share/zarn/sectors/90.bmp \
         share/zarn/sectors/45.bmp share/applications/zarn.desktop share/icons/hicolor/scalable/apps/zarn.svg \
         share/mime/packages/zarn-scenario.xml \
         share/icons/hicolor/scalable/mimetypes/application-x-zarn-scenario.svg \
         share/metainfo/org.example.zarn.metainfo.xml share/man/man1/zarn.1.gz share/man/ru/man1/zarn.1.gz \
         share/bash-completion/completions/zarn share/doc/zarn/copyright share/doc/zarn/changelog.gz; do
    if [ ! -s "$prefix/$f" ]; then
        echo "missing after install: $f"
        fail=1
    fi
done
[ -x "$prefix/bin/zarn" ] || { echo "bin/zarn is not executable"; fail=1; }
[ -d "$prefix/bin/../share/zarn/sectors" ] || { echo "pictures not beside the program's bin folder"; fail=1; }
# The map sources and printing, which the program loads from its library folder when first used.
maps=$(find "$prefix" -path '*/zarn/libzarn_maps.so' -type f)
print=$(find "$prefix" -path '*/zarn/libzarn_print.so' -type f)
[ -n "$maps" ] || { echo "missing after install: the map sources' library (LIBDIR/zarn/libzarn_maps.so)"; fail=1; }
[ -n "$print" ] || { echo "missing after install: the print library (LIBDIR/zarn/libzarn_print.so)"; fail=1; }
desktop="$prefix/share/applications/zarn.desktop"
grep -q '^Exec=zarn %f$' "$desktop" || { echo "desktop entry does not start zarn with a file"; fail=1; }
grep -q '^MimeType=application/x-zarn-scenario;$' "$desktop" || { echo "desktop entry lacks the scenario type"; fail=1; }
mime="$prefix/share/mime/packages/zarn-scenario.xml"
grep -q '<mime-type type="application/x-zarn-scenario">' "$mime" || { echo "no scenario MIME type"; fail=1; }
grep -q '<glob pattern="\*.zarn"/>' "$mime" || { echo "the scenario MIME type lacks the glob *.zarn"; fail=1; }
if [ "$fail" = 0 ]; then
    echo "1 passed, 0 failed"
fi
exit "$fail"
