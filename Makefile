# run / test / bench / screenshots / install / clean: installs what is missing, configures, builds.
#   make run                 build and start the program
#   make test                build and run every test
#   make test SANITIZE=1     the same with AddressSanitizer and UndefinedBehaviorSanitizer
#   make bench               build and run the benchmarks, start-up's instructions, the batch mode's speed
#                            and memory
#   make install PREFIX=dir  install the program and everything beside it (the package's files)
#   make uninstall PREFIX=dir  remove what make install placed there
#   make deb                 build the Debian package build-deb/zarn_VERSION_ARCH.deb
#   make package-test        install that package into a fresh Debian 12 and run it there
#   make fuzz FUZZ_SECONDS=n run each fuzz target n seconds (clang's libFuzzer, ASan and UBSan)

SANITIZE ?= 0
FUZZ_SECONDS ?= 60
FUZZ_BUILD_DIR ?= build-fuzz
WERROR ?= 0
PREFIX ?= /usr/local
# As many jobs as cores, but no more than the free memory holds at about 1.5 GB a compiler (the largest files
# take that much), so that a loaded machine does not run out of memory; at least one.
JOBS ?= $(shell awk -v cores="$$(nproc)" '/^MemAvailable:/ { jobs = int($$2 / 1500000); \
	if (jobs > cores) jobs = cores; if (jobs < 1) jobs = 1; print jobs }' /proc/meminfo 2>/dev/null || nproc)

ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
BUILD_TYPE ?= Debug
else
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
endif

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	-DZARN_SANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF) \
	-DZARN_WERROR=$(if $(filter 1,$(WERROR)),ON,OFF) \
	-DCMAKE_INSTALL_PREFIX=$(PREFIX)

# The package is built apart, with Debian's compiler and linker flags (hardening) and without the tests.
DEB_DIR ?= build-deb
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
DEB_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
	-DZARN_BUILD_TESTS=OFF -DZARN_BUILD_BENCH=OFF \
	-DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CXXFLAGS) $$($(BUILDFLAGS) CPPFLAGS)" \
	-DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)"

.PHONY: all deps configure build run test bench screenshots install uninstall deb package-test fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zarn
	$(BUILD_DIR)/src/zarn

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The batch mode and its floor are measured as released: built Release in a folder of their own.
bench: build
	$(BUILD_DIR)/bench/zarn_bench
	scripts/startup-instructions $(BUILD_DIR)
	@cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF >/dev/null
	@cmake --build build-release -j $(JOBS) --target zarn zarn_batch_floor
	scripts/batch-speed build-release/src/zarn build-release/bench/zarn_batch_floor

screenshots: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tools/screenshots/zarn_screenshots $(BUILD_DIR)/screenshots

install: build
	@scripts/install-files install $(BUILD_DIR) "$(PREFIX)"

uninstall:
	@scripts/install-files uninstall $(BUILD_DIR) "$(PREFIX)"

deb: deps
	@cmake -S . -B $(DEB_DIR) $(DEB_FLAGS) >/dev/null
	@cmake --build $(DEB_DIR) -j $(JOBS)
	@rm -f $(DEB_DIR)/zarn_*.deb
	@cd $(DEB_DIR) && cpack -G DEB >/dev/null
	@ls $(DEB_DIR)/zarn_*.deb

package-test: deb
	@scripts/package-test $(DEB_DIR)

# The fuzz targets, every library instrumented for coverage, built by clang in a folder of their own.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZARN_FUZZ=ON -DZARN_SANITIZE=ON -DZARN_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target csv_fuzz batch_row_fuzz scenario_fuzz
	tests/fuzz/run $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf build build-release build-sanitize build-fuzz $(DEB_DIR)
