/*
 * Loads the pictures for task types: the fixed resource pictures for positions 0 to 8 and, for
 * each user type, one icon out of the file or theme name that the type gives. TypeIconCount and
 * LoadTypeIcon work from a path. A real file is read with QImageReader, and anything else counts
 * only when the icon theme knows it. TypeImages::Rebuild fills its list in the manager's position
 * order, so Icon(i) belongs to TypeNames()[i]. A user icon that cannot be loaded falls back to the
 * generic picture.
 */
#include "type_images.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "editing/task_type_manager.h"
#include "widgets/app_icons.h"

namespace tickmind {
namespace {

// A damaged .ico may claim tens of thousands of images; the strip has no use for them.
constexpr int MaxIconsPerFile = 1000;

// Positions 0 to 8 in the order the type manager gives them.
constexpr const char* FixedPictures[] = {
    "sort-up.svg",          "sort-down.svg",    "sort-special.svg", "type-generic.svg", "type-general.svg",
    "type-anniversary.svg", "type-finance.svg", "type-meeting.svg", "type-phone.svg",
};
// Ties the fixed pictures to the manager's layout: the user types start right after them.
static_assert(std::size(FixedPictures) == FirstUserTypeImage);

bool IsThemeName(const QString& file) {
    // A name with a slash, or one naming an existing path, is treated as a file and never as a
    // theme name.
    return !file.contains(QLatin1Char('/')) && !QFileInfo::exists(file) && QIcon::hasThemeIcon(file);
}

// Both list sizes, so neither list scales a picture made for the other.
QIcon IconFromImage(const QImage& image) {
    QIcon icon;
    // A 16 x 16 image is used as it is for the small size and scaled up for the big one; a 48 x 48
    // image is scaled down for both.
    for (const int size : {SmallTypeImageSize, BigTypeImageSize}) {
        const QImage scaled = image.size() == QSize(size, size)
                                  ? image
                                  : image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        icon.addPixmap(QPixmap::fromImage(scaled));
    }
    return icon;
}

} // namespace

QString TypeFilePath(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

int TypeIconCount(const QString& file) {
    if (file.isEmpty()) return 0;
    // A missing path or a folder falls through to the theme check.
    if (QFileInfo(file).isFile()) {
        QImageReader reader(file);
        if (!reader.canRead()) return 0;
        const int count = reader.imageCount();
        // Formats that cannot count their images hold one.
        return count > 0 ? std::min(count, MaxIconsPerFile) : 1;
    }
    return IsThemeName(file) ? 1 : 0;
}

QIcon LoadTypeIcon(const QString& file, int index) {
    // This is the same cap as in TypeIconCount, so an index past it never reaches the reader.
    if (file.isEmpty() || index < 0 || index >= MaxIconsPerFile) return {};
    if (QFileInfo(file).isFile()) {
        QImageReader reader(file);
        if (!reader.canRead()) return {};
        // Index 0 reads the first image without a jump. Any other index must lie within the
        // reader's count, so a format that reports no count offers only index 0.
        if (index > 0 && (index >= reader.imageCount() || !reader.jumpToImage(index))) return {};
        const QImage image = reader.read();
        return image.isNull() ? QIcon() : IconFromImage(image);
    }
    return index == 0 && IsThemeName(file) ? QIcon::fromTheme(file) : QIcon();
}

QList<QIcon> LoadTypeIcons(const QString& file) {
    QList<QIcon> icons;
    const int count = TypeIconCount(file);
    icons.reserve(count);
    // There is one entry per index, null icons included, so the picture strip's row number stays
    // equal to the icon index.
    for (int i = 0; i < count; ++i)
        icons.append(LoadTypeIcon(file, i));
    return icons;
}

TypeImages::TypeImages(const std::string& resourceFolder)
    : m_resourceFolder(QString::fromStdString(resourceFolder)) {}

QIcon TypeImages::Resource(const char* fileName) const {
    return AppIcon(m_resourceFolder, QString(), QLatin1String(fileName));
}

void TypeImages::Rebuild(const TTaskTypeManager& manager) {
    // Clearing first lets Rebuild run again after the user types change. The fixed pictures go in
    // before the user types, so GenericIcon already finds position 3 while the user icons load.
    m_icons.clear();
    m_icons.reserve(static_cast<std::size_t>(manager.Count()));
    for (const char* picture : FixedPictures)
        m_icons.push_back(Resource(picture));
    for (const TUserType& type : manager.UserTypes())
        m_icons.push_back(UserTypeIcon(type.file, type.index));
}

QIcon TypeImages::GenericIcon() const {
    // Before the first Rebuild the list is empty, so the picture is loaded from the resource
    // folder on each call.
    return m_icons.size() > GenericTypeImage ? m_icons[GenericTypeImage]
                                             : Resource(FixedPictures[GenericTypeImage]);
}

QIcon TypeImages::UserTypeIcon(const std::string& file, int index) const {
    const QIcon icon = LoadTypeIcon(TypeFilePath(file), index);
    return icon.isNull() ? GenericIcon() : icon;
}

QIcon TypeImages::Icon(int index) const {
    if (index < 0 || index >= Count()) return GenericIcon();
    return m_icons[static_cast<std::size_t>(index)];
}

QPixmap TypeImages::Small(int index) const {
    return Icon(index).pixmap(SmallTypeImageSize, SmallTypeImageSize);
}

QPixmap TypeImages::Big(int index) const {
    return Icon(index).pixmap(BigTypeImageSize, BigTypeImageSize);
}

} // namespace tickmind
