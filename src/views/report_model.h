#pragma once
// The report's rows for the list view: Name (with the state and type pictures), Activation,
// Text, Other.
#include <QAbstractTableModel>
#include <QIcon>
#include <functional>

#include "views/report_rows.h"

namespace tickmind {

class ReportModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { ColName = 0, ColActivation = 1, ColText = 2, ColOther = 3, ColumnCount = 4 };

    // picture(type picture index, state) gives the Name column's icon.
    using Picture = std::function<QIcon(int picture, int state)>;

    ReportModel(Picture picture, QObject* parent);
    void SetReport(Report report);
    const Report& CurrentReport() const { return m_report; }
    void SetCaptions(const QStringList& captions);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    Picture m_picture;
    Report m_report;
    QStringList m_captions{QStringLiteral("Name"), QStringLiteral("Activation"), QStringLiteral("Text"),
                           QStringLiteral("Other")};
};

} // namespace tickmind
