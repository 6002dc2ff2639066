/*
 * Presents a Report as a four-column table: one model row per report row, with name, text and
 * other taken from the task entry the row points to, and the activation text from the row itself,
 * so several rows of one task share its texts. SetReport swaps the whole report inside a model
 * reset; SetCaptions changes only the header texts. The Name column's icon comes from the picture
 * callback given at construction.
 */
#include "report_model.h"

namespace tickmind {

ReportModel::ReportModel(Picture picture, QObject* parent)
    : QAbstractTableModel(parent), m_picture(std::move(picture)) {}

void ReportModel::SetReport(Report report) {
    beginResetModel();
    m_report = std::move(report);
    endResetModel();
}

void ReportModel::SetCaptions(const QStringList& captions) {
    m_captions = captions;
    // All four columns are announced, since any caption may have changed.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int ReportModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_report.rows.size());
}

int ReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
    // Rows beyond the report give no data.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ReportRow& row = m_report.rows[static_cast<std::size_t>(index.row())];
    const ReportTaskTexts& task = m_report.tasks[row.entry];
    // The tooltip repeats the cell text, so a long text can be read on hover.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case ColName:
            return QString::fromStdString(task.name);
        case ColActivation:
            return QString::fromStdString(row.activationText);
        case ColText:
            return QString::fromStdString(task.text);
        case ColOther:
            return QString::fromStdString(task.other);
        default:
            return {};
        }
    }
    // Without a picture callback the Name column has no icon.
    if (role == Qt::DecorationRole && index.column() == ColName && m_picture)
        return m_picture(task.picture, task.state);
    return {};
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_captions.size())
        return m_captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tickmind
