// PictureCache: the pictures of the program's own files, each read and decoded once in the program's life.
#include "platform/PictureCache.h"

#include "platform/Controls.h"

namespace platform {

const QPixmap& PictureCache::picture(const QString& path) {
    auto known = m_pictures.find(path);
    if (known == m_pictures.end())
        known = m_pictures.emplace(path, Image::readPicture(path)).first;
    return known->second;
}

} // namespace platform
