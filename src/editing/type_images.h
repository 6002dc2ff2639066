#pragma once
// The pictures of the task types, at the positions the type manager gives: the small (16 x 16)
// and big (32 x 32) pictures of the main window's lists, and the icons of a user type's file.
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <string>
#include <vector>

namespace tickmind {

class TTaskTypeManager;

inline constexpr int SmallTypeImageSize = 16;
inline constexpr int BigTypeImageSize = 32;

// How many icons a type's file offers: the images of an .ico or any picture Qt reads, or one
// for an icon-theme name. 0 when it offers none (also for a missing file).
int TypeIconCount(const QString& file);
// Icon number index of the file; a null icon when the file gives none.
QIcon LoadTypeIcon(const QString& file, int index);
// Every icon of the file, in index order.
QList<QIcon> LoadTypeIcons(const QString& file);
// A file name kept as bytes in types.dat, as the file system names it.
QString TypeFilePath(const std::string& bytes);

class TypeImages {
  public:
    explicit TypeImages(const std::string& resourceFolder);

    // Builds every picture anew in the manager's order; call after the user types changed.
    void Rebuild(const TTaskTypeManager& manager);

    // Any index outside the list gives the generic picture.
    QIcon Icon(int index) const;
    QPixmap Small(int index) const;
    QPixmap Big(int index) const;
    int Count() const { return static_cast<int>(m_icons.size()); }

    // The picture of a type nobody knows, also used for a file that gives no icon.
    QIcon GenericIcon() const;
    // Icon number index of the file, else the generic picture.
    QIcon UserTypeIcon(const std::string& file, int index) const;

  private:
    QIcon Resource(const char* fileName) const;

    QString m_resourceFolder;
    std::vector<QIcon> m_icons;
};

} // namespace tickmind
