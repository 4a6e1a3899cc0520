#pragma once
// The settings form, the whole content of the Settings window: language, workspace, look,
// the open vault (show it, close it), updates and About. Every change takes effect at once.

#include <QPointer>
#include <QWidget>

class ActiveModel;
class AboutButton;
class FormAction;
class Follower;
class Model;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class UpdateSettings;
class Updates;

class Preferences : public QWidget {
    Q_OBJECT
  public:
    explicit Preferences(ActiveModel& active, Updates& updates, QWidget* parent = nullptr);
    explicit Preferences(ActiveModel& active, QWidget* parent = nullptr);

    Model* m() const;

    /// "Закрыть папку, оставив файлы на месте": forgets the stored vault, stops the watcher,
    /// lets go of the folder and every unsaved text, and shows the welcome screen. The files
    /// stay as they are.
    static void closeJournal(Model& m);

    QComboBox* languagePicker() const { return m_language; }
    QComboBox* sectionsPicker() const { return m_sections; }
    FormAction* widthButton(int index) const { return m_widths[index]; }
    QCheckBox* guidanceCheck() const { return m_guidance; }
    QCheckBox* tipsCheck() const { return m_tips; }
    QCheckBox* archiveCheck() const { return m_archive; }
    QSpinBox* zoomStepper() const { return m_zoom; }
    QPushButton* resetButton() const { return m_reset; }
    QComboBox* themePicker() const { return m_theme; }
    QCheckBox* motionCheck() const { return m_motion; }
    QGroupBox* storageSection() const { return m_storage; }
    QPushButton* folderButton() const { return m_folder; }
    QPushButton* closeButton() const { return m_close; }
    UpdateSettings* updateSettings() const { return m_updates; }
    AboutButton* aboutButton() const { return m_about; }

  private:
    void build();
    void sync();

    ActiveModel& m_active;
    Follower* m_follower = nullptr;
    /// The appearance the disabled texts were dimmed for, the language the stepper shows.
    bool m_dimmedDark = false;
    QString m_zoomLanguage;
    Updates& m_updatesWrapper;
    QComboBox* m_language;
    QGroupBox* m_workspace;
    QLabel* m_sectionsLabel;
    QComboBox* m_sections;
    QLabel* m_sectionsNote;
    QLabel* m_widthLabel;
    FormAction* m_widths[3];
    QCheckBox* m_guidance;
    QLabel* m_guidanceNote;
    QCheckBox* m_tips;
    QCheckBox* m_archive;
    QLabel* m_archiveNote;
    QGroupBox* m_look;
    QLabel* m_zoomLabel;
    QSpinBox* m_zoom;
    QPushButton* m_reset;
    QLabel* m_themeLabel;
    QComboBox* m_theme;
    QCheckBox* m_motion;
    QGroupBox* m_storage;
    QLabel* m_folderLabel;
    QPushButton* m_folder;
    QPushButton* m_close;
    UpdateSettings* m_updates;
    QGroupBox* m_aboutSection;
    AboutButton* m_about;
};
