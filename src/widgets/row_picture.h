#pragma once
// The picture at the head of a task's row, shared by the main window's lists and the report:
// the task's state picture beside its type picture.
#include <QIcon>
#include <QSize>
#include <QString>

namespace tickmind {

// The lists' icon size: a 20-pixel state picture and a 16-pixel type picture in one strip.
inline constexpr QSize RowPictureSize{36, 16};

// state: 0 cyclic, 1 single, 2 ended cyclic, 3 ended single (StateImage of the task lists).
// The big form of the icon is the type picture alone, for the lists' icon views.
QIcon RowPicture(const QString& resourceFolder, int state, const QIcon& typeIcon);

} // namespace tickmind
