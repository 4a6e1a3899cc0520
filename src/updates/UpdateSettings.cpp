// The updates section.
#include "updates/UpdateSettings.h"
#include "model/Follower.h"
#include "model/ProjectLinks.h"

#include "design/Color.h"
#include "design/Fonts.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "updates/UpdateButton.h"
#include "updates/Updates.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Shows the updater's automatic-check setting as a checkbox, with a caption and the button for a
// check by hand below it. A toggle goes to Updates first, and sync then reads the value back, as
// it also does after a change signal or a language switch.
UpdateSettings::UpdateSettings(QWidget* parent) : UpdateSettings(Updates::shared(), parent) {}

UpdateSettings::UpdateSettings(Updates& updates, QWidget* parent)
    : QGroupBox(parent), m_updates(updates) {
    auto* column = new QVBoxLayout(this);
    m_switch = new QCheckBox(this);
    column->addWidget(m_switch);
    m_caption = new QLabel(this);
    m_caption->setWordWrap(true);
    m_caption->setFont(systemFont(11));
    setThemedRole(m_caption, QPalette::WindowText, Color::secondary);
    column->addWidget(m_caption);
    m_button = new UpdateButton(updates, this);
    column->addWidget(m_button, 0, Qt::AlignLeft);

    // The shown value follows the updater's own setting, never the click alone.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        m_updates.setAutomatic(on);
        // If the updater kept its old value, no change signal need arrive; this call still puts
        // the box back to what automatic() reports.
        sync();
    });
    connect(&m_updates, &Updates::automaticChanged, this, [this] { sync(); });
    auto* follower = new Follower(this, [this] { sync(); });
    follower->followLanguage();
    sync();
}

void UpdateSettings::sync() {
    setTitle(L("Обновления"));
    m_switch->setText(L("Проверять обновления автоматически"));
    m_caption->setText(L("При проверке Ombrina Day обращается к %@. Записи остаются на Mac. "
                         "Установка только с вашего согласия.",
                         ProjectLinks::host()));
    // Without the blocker, setChecked would emit toggled on a change and send the value just read
    // back to the updater as if the user had clicked.
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(m_updates.automatic());
}
