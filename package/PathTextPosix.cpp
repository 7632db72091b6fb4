/*
 * Returns the path's native byte string as is, with no conversion.
 */
#include "FileText.h"

namespace kivra::package {

std::string pathText(const std::filesystem::path& path) {
    return path.string();
}

} // namespace kivra::package
