#pragma once

#include <QIcon>
#include <QImage>

namespace tintomat {

// The program's icon: a colored "T" over a gradient bar, drawn at any size.
QImage DrawIconImage(int size);
QIcon MakeWindowIcon();

} // namespace tintomat
