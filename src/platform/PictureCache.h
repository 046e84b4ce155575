// PictureCache: the pictures of the program's own files, each read and decoded once in the program's life.
#pragma once

#include <QPixmap>
#include <QString>

#include <map>

namespace platform {

// A picture checked when a scenario opens and then shown, or shown by each click of the possible area, is
// decoded the first time only: the sector pictures are a few hundred kilobytes each.
class PictureCache {
public:
    // The picture at `path`, read and decoded the first time it is asked for; throws FileError naming the
    // file and the reason when it cannot be. A picture that failed is tried again the next time.
    const QPixmap& picture(const QString& path);

private:
    std::map<QString, QPixmap> m_pictures;
};

} // namespace platform
