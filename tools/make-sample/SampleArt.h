#pragma once

#include <QImage>
#include <QString>

// The pictures of the sample résumé, drawn from code: a portrait, a
// backdrop, page backgrounds, banners, one illustration per page and two
// page icons of the author's own.
namespace kivra::sample {

QImage portrait();             // 256 x 256
QImage backdrop();             // 1024 x 768, opaque
QImage paper();                // 800 x 600, opaque
QImage banner(int page);       // 800 x 110
QImage illustration(int page); // 240 x 240, transparent
QImage customIcon(int page);   // 128 x 128, transparent (pages 3 and 6)

} // namespace kivra::sample
