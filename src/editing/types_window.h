#pragma once
// The window in which the user edits the user task types. It works on its own rows; only OK
// writes types.dat and hands the new list to the type manager.
#include <span>
#include <string>

#include "config/apply_language.h"
#include "editing/task_type_manager.h"
#include "editing/type_images.h"
#include "widgets/animated_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tickmind {

struct AppServices;

// The window's language lines (section wnd#08) and the controls they caption.
std::span<const LangBinding> TypesFormLanguage();

class TTickmindTypesForm final : public AnimatedDialog {
    Q_OBJECT
  public:
    // warn is called when the window's language section is faulty (the caller adds the warning task).
    TTickmindTypesForm(AppServices& services, TTaskTypeManager& manager, QWidget* mainWindow,
                       const LanguageWarning& warn = {});

    // The rows as they would be written now.
    std::vector<TUserType> Rows() const;
    std::string TypesFilePath() const;

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void lvUserTypesSelectItem();
    void btnNewClick();
    void btnAddClick();
    void btnDeleteClick();
    void btnOKClick();
    void edFileNameChange();
    void edNameChange();
    void BrowseFile();

    // A name the user may give a type: no other row has it, and it is no built-in name.
    bool CheckName(const QString& name, const QTreeWidgetItem* changing);
    void FillRow(QTreeWidgetItem* item, const TUserType& type);
    TUserType RowType(const QTreeWidgetItem* item) const;
    void SetAddCaption(bool changing);
    void ShowInformation(const std::string& text);

    AppServices& m_services;
    TTaskTypeManager& m_manager;
    TypeImages m_images;
    bool m_changing = false;
    QString m_startFolder;

    QGroupBox* m_typesGroup = nullptr;
    QTreeWidget* m_typeList = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QLabel* m_fileLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_fileEdit = nullptr;
    QToolButton* m_browseButton = nullptr;
    QListWidget* m_pictureStrip = nullptr;
    QCheckBox* m_extraInfoBox = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace tickmind
