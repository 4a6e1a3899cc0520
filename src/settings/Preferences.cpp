// The settings form.
#include "settings/Preferences.h"
#include "design/ShellSizes.h"
#include "model/Follower.h"

#include "design/Appearance.h"
#include "design/Color.h"
#include "design/Desktop.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/FormDesign.h"
#include "design/ThemedPalette.h"
#include "design/WheelGuard.h"
#include "design/WidthNotifier.h"
#include "design/WindowKeys.h"
#include "design/WorkspaceSize.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "model/ActiveModel.h"
#include "model/Defaults.h"
#include "model/Model.h"
#include "settings/AboutButton.h"
#include "storage/Snapshot.h"
#include "storage/VaultMonitor.h"
#include "updates/UpdateSettings.h"
#include "updates/Updates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kTheme = QStringLiteral("theme");
// Written by the picker or check box and read back in sync() under the same key; with a changed
// string, choices stored earlier would no longer be found.
const QString kAllTools = QStringLiteral("allTools");
const QString kAutoArchive = QStringLiteral("autoArchive");

/// The text-size stepper: the stored step, shown as its size in points.
class ZoomStepper : public QSpinBox {
  public:
    explicit ZoomStepper(QWidget* parent = nullptr) : QSpinBox(parent) {
        // The spin box clamps to this range, so a stored step beyond an end shows as that end.
        setRange(WorkspaceSize::steps.lower, WorkspaceSize::steps.upper);
        setSingleStep(1);
        // Steps only: typed text could name no step.
        lineEdit()->setReadOnly(true);
    }
    // Setting the value it already has would be no change, so the stepper first goes to an end of
    // its range: to the maximum when it stands at the minimum, otherwise to the minimum. Signals
    // are blocked because valueChanged would store that detour as the user's text size.
    void retranslate() {
        // The shown text depends on the language; setting the value again redraws it.
        const int v = value();
        const QSignalBlocker quiet(this);
        setValue(v == minimum() ? maximum() : minimum());
        setValue(v);
    }

  protected:
    // Changes the shown text alone. value() and valueChanged still carry the step, and the step is
    // what setZoom() receives.
    QString textFromValue(int step) const override {
        return L("%@ пт", QString::number(WorkspaceSize::points(step)));
    }
};

// The label starts empty; sync() gives it its text in the current language. `caption` picks the
// smaller 11-point font.
QLabel* note(QWidget* parent, bool caption) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    if (caption) label->setFont(systemFont(11));
    setThemedRole(label, QPalette::WindowText, Color::secondary);
    return label;
}

// Each user change goes straight to Defaults under `key`, which the lambda holds as its own copy.
// The box starts without a text or the stored state; sync() supplies both, using setChecked()
// below so that showing a value does not store it.
QCheckBox* toggle(const QString& key, QWidget* parent) {
    auto* check = new QCheckBox(parent);
    QObject::connect(check, &QCheckBox::toggled, check,
                     [key](bool on) { Defaults::shared().set(key, on); });
    return check;
}

// Without the blocker, showing a stored value would emit toggled and write it back to Defaults,
// whose changes in turn lead to sync().
void setChecked(QCheckBox* check, bool on) {
    const QSignalBlocker quiet(check);
    check->setChecked(on);
}

// Picks the item by its data, not its text, so it works in either language. A value that no item
// carries gives index -1, which leaves the picker with nothing selected.
void setIndexOf(QComboBox* picker, const QVariant& value) {
    const QSignalBlocker quiet(picker);
    picker->setCurrentIndex(picker->findData(value));
}

/// Themed colours are set alike in every colour group, so the platform's controls of this
/// window would draw disabled just as they draw enabled. Their disabled texts are dimmed again,
/// as the application palette dims them; parents come before their children.
void dimDisabledTexts(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : std::as_const(widgets)) {
        QPalette palette = widget->palette();
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            // The dimmed colour is always worked out from the active one, which stays untouched,
            // so repeated runs do not fade the text further: an alpha of 1.0 gives 0.4 each time,
            // and 0.5 gives 0.2.
            QColor shown = palette.color(QPalette::Active, role);
            shown.setAlphaF(shown.alphaF() * 0.4f);
            palette.setColor(QPalette::Disabled, role, shown);
        }
        // Setting a palette sends change events and passes colours on to children, so widgets
        // whose palette is already right are left alone.
        if (palette != widget->palette()) widget->setPalette(palette);
    }
}

} // namespace

Preferences::Preferences(ActiveModel& active, QWidget* parent)
    : Preferences(active, Updates::shared(), parent) {}

// The order matters: build() makes the widgets that dimDisabledTexts() walks through and sync()
// writes to, so it comes before both. The closing sync() fills in the texts and stored values that
// build() leaves out.
Preferences::Preferences(ActiveModel& active, Updates& updates, QWidget* parent)
    : QWidget(parent), m_active(active), m_updatesWrapper(updates) {
    setFixedSize(ShellSizes::preferencesSide, ShellSizes::preferencesSide);
    formDesign(this);
    // The form's own background, so its texts keep their contrast in either appearance.
    setAutoFillBackground(true);
    setThemedRole(this, QPalette::Window, Color::paper);
    build();
    closeWindowOnKeys(this);

    using F = Model::Field;
    // These are the model values sync() reads. If sync() comes to depend on another field, add it
    // here, or the form will keep showing the old state when that field changes.
    const Follower::Fields fields{F::root, F::busy, F::saving, F::panel, F::page, F::showWelcome};
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->follow(m_active, fields);
    m_follower->followAllSettings();
    m_follower->followLook();
    m_follower->followLanguage();
    dimDisabledTexts(this);
    // Records what the widgets were just made for, so the first sync() does not dim them or redraw
    // the stepper a second time.
    m_dimmedDark = Appearance::shared().dark();
    m_zoomLanguage = AppLanguage::shared().code();
    sync();
}

// Asked afresh on each call, so the form acts on the model that is current at that moment. The
// result can be null, as sync() allows for.
Model* Preferences::m() const {
    return m_active.current();
}

void Preferences::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The form has a fixed size, so content that is taller scrolls vertically. The viewport and
    // the inner widget paint no background, which lets the paper colour of the form show through.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* form = new QWidget;
    form->setAutoFillBackground(false);
    scroll->setWidget(form);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    // The language picker reads the same in both languages.
    auto* languageRow = new QFormLayout;
    // Widgets made here without a parent get one when their layout or group joins the form, and
    // are then deleted with it.
    m_language = new QComboBox;
    m_language->addItem(QStringLiteral("Русский"), QStringLiteral("ru"));
    m_language->addItem(QStringLiteral("English"), QStringLiteral("en"));
    // The form itself scrolls, so a wheel turn that passes over an unfocused control should move
    // the form and leave the setting as it is.
    takeWheelOnlyWhenFocused(m_language);
    languageRow->addRow(QStringLiteral("Язык / Language"), m_language);
    column->addLayout(languageRow);
    // Connected after the items are added. The first addItem() moves the index from -1 to 0 and
    // emits currentIndexChanged, which would otherwise store "ru" each time the form is built. The
    // other pickers keep the same order.
    connect(m_language, &QComboBox::currentIndexChanged, this,
            [this] { AppLanguage::shared().setCode(m_language->currentData().toString()); });

    m_workspace = new QGroupBox;
    auto* workspace = new QVBoxLayout(m_workspace);
    auto* sectionsRow = new QFormLayout;
    m_sectionsLabel = new QLabel;
    m_sections = new QComboBox;
    // The data, not the text, is what gets stored: index 0 means false and index 1 means true. The
    // texts stay empty here, and sync() names the items by index, so the order must match there.
    m_sections->addItem(QString(), false);
    m_sections->addItem(QString(), true);
    takeWheelOnlyWhenFocused(m_sections);
    sectionsRow->addRow(m_sectionsLabel, m_sections);
    workspace->addLayout(sectionsRow);
    connect(m_sections, &QComboBox::currentIndexChanged, this,
            [this] { Defaults::shared().set(kAllTools, m_sections->currentData().toBool()); });
    m_sectionsNote = note(m_workspace, false);
    workspace->addWidget(m_sectionsNote);
    auto* widthRow = new QHBoxLayout;
    m_widthLabel = new QLabel;
    widthRow->addWidget(m_widthLabel);
    widthRow->addStretch();
    // Button i stands for width choice i and gets names[i] in sync(), so the choices, the names
    // and the m_widths array must keep the same length and order.
    for (int i = 0; i < 3; ++i) {
        m_widths[i] = new FormAction(QString(), FormDesign::secondary);
        m_widths[i]->setAutoDefault(false);
        const double width = ShellSizes::sidebarWidthChoices[i];
        // The width is captured by value because the loop variable is gone by the time of a click.
        // The click posts the width to the notifier and changes nothing in this form.
        connect(m_widths[i], &QPushButton::clicked, this,
                [width] { WidthNotifier::shared().post(width); });
        widthRow->addWidget(m_widths[i]);
    }
    workspace->addLayout(widthRow);
    m_guidance = toggle(Defaults::guidanceKey, m_workspace);
    workspace->addWidget(m_guidance);
    m_guidanceNote = note(m_workspace, true);
    workspace->addWidget(m_guidanceNote);
    m_tips = toggle(Defaults::tipsKey, m_workspace);
    workspace->addWidget(m_tips);
    m_archive = toggle(kAutoArchive, m_workspace);
    workspace->addWidget(m_archive);
    m_archiveNote = note(m_workspace, true);
    workspace->addWidget(m_archiveNote);
    column->addWidget(m_workspace);

    m_look = new QGroupBox;
    auto* look = new QFormLayout(m_look);
    m_zoomLabel = new QLabel;
    auto* zoomRow = new QHBoxLayout;
    m_zoom = new ZoomStepper;
    takeWheelOnlyWhenFocused(m_zoom);
    zoomRow->addWidget(m_zoom);
    // Buttons without a look of their own keep the platform's look in this window.
    m_reset = new QPushButton;
    m_reset->setAutoDefault(false);
    zoomRow->addWidget(m_reset);
    zoomRow->addStretch();
    look->addRow(m_zoomLabel, zoomRow);
    // The stepper and the reset button both write to Defaults. Reset does not touch the stepper;
    // the stored 0 reaches it through sync().
    connect(m_zoom, &QSpinBox::valueChanged, this,
            [](int step) { Defaults::shared().setZoom(step); });
    connect(m_reset, &QPushButton::clicked, this, [] { Defaults::shared().setZoom(0); });
    m_themeLabel = new QLabel;
    m_theme = new QComboBox;
    // Each item's data equals its index, and sync() names them in this order: 0 as in the system,
    // 1 light, 2 dark.
    for (int value : {0, 1, 2})
        m_theme->addItem(QString(), value);
    takeWheelOnlyWhenFocused(m_theme);
    look->addRow(m_themeLabel, m_theme);
    // The theme goes to Appearance instead of being set in Defaults like the other choices, so
    // touch() is called to tell Defaults which key is concerned.
    connect(m_theme, &QComboBox::currentIndexChanged, this, [this] {
        Appearance::shared().setTheme(m_theme->currentData().toInt());
        Defaults::shared().touch(kTheme);
    });
    m_motion = toggle(Defaults::motionKey, m_look);
    look->addRow(m_motion);
    column->addWidget(m_look);

    m_storage = new QGroupBox;
    auto* storage = new QFormLayout(m_storage);
    // Keeps the folder button as wide as its name needs instead of stretching it across the row.
    storage->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_folderLabel = new QLabel;
    m_folder = new QPushButton;
    m_folder->setAutoDefault(false);
    storage->addRow(m_folderLabel, m_folder);
    m_close = new QPushButton;
    m_close->setAutoDefault(false);
    auto* closeRow = new QHBoxLayout;
    closeRow->addWidget(m_close);
    closeRow->addStretch();
    storage->addRow(closeRow);
    column->addWidget(m_storage);
    // The root is read at the click, so the button opens the folder of the vault that is open
    // then, not the one open when the form was built.
    connect(m_folder, &QPushButton::clicked, this, [this] {
        if (m()->root()) Desktop::shared().openFolder(*m()->root());
    });
    connect(m_close, &QPushButton::clicked, this, [this] { closeJournal(*m()); });

    m_updates = new UpdateSettings(m_updatesWrapper);
    column->addWidget(m_updates);

    m_aboutSection = new QGroupBox;
    auto* about = new QVBoxLayout(m_aboutSection);
    m_about = new AboutButton;
    about->addWidget(m_about, 0, Qt::AlignLeft);
    column->addWidget(m_aboutSection);
    column->addStretch();
}

// Works on the given model and on Defaults without using a form, hence static. Clearing the root
// and showing the welcome screen also reach an open form through its follower: sync() then hides
// the storage group and disables the width buttons.
void Preferences::closeJournal(Model& m) {
    Defaults::shared().forgetVault();
    // The watcher stops before the model lets go of it, so no late event reaches a model
    // without a vault.
    if (m.monitor()) m.monitor()->stop();
    m.setMonitor(nullptr);
    m.setDisk(nullptr);
    m.setRoot(std::nullopt);
    m.clearDrafts();
    m.setShowWelcome(true);
    // An empty snapshot takes the place of the closed vault's content, so none of its records stay
    // in the model.
    m.replace(Snapshot{});
    m.endFocus();
}

// Runs at the start and after each followed change, and rewrites every text and value instead of
// tracking what changed. Values are set with signals blocked, so this direction, from store to
// widget, does not trigger the handlers that write to the store.
void Preferences::sync() {
    // The themed colours of every widget here have followed a switch before this turn.
    if (Appearance::shared().dark() != m_dimmedDark) {
        m_dimmedDark = Appearance::shared().dark();
        dimDisabledTexts(this);
    }
    if (AppLanguage::shared().code() != m_zoomLanguage) {
        m_zoomLanguage = AppLanguage::shared().code();
        // The cast holds because build() puts a ZoomStepper in m_zoom; the header knows it as a
        // QSpinBox since the class is local to this file.
        static_cast<ZoomStepper*>(m_zoom)->retranslate();
    }
    Model* model = m();
    // The steps above need no model and have already run. Without one, the texts and values below
    // stay as they were.
    if (!model) return;
    const Defaults& defaults = Defaults::shared();

    setIndexOf(m_language, AppLanguage::shared().code());

    m_workspace->setTitle(L("Рабочее пространство"));
    m_sectionsLabel->setText(L("Разделы"));
    m_sections->setItemText(0, L("Базовые"));
    m_sections->setItemText(1, L("Все"));
    // With nothing stored the flag falls back to false, which selects item 0, the basic sections.
    setIndexOf(m_sections, defaults.flag(kAllTools, false));
    m_sectionsNote->setText(
        L("Начните с дня, Входящих и недели. Проекты и сезоны всегда доступны в разделе «Ещё»."));
    m_widthLabel->setText(L("Ширина панели"));
    const QString names[3] = {L("Узкая"), L("Обычная"), L("Широкая")};
    // The width buttons are disabled on the welcome screen and on the focus page. An open vault on
    // another page enables all three.
    const bool widthAllowed = !model->showWelcome() && model->page() != Page::focus;
    for (int i = 0; i < 3; ++i) {
        m_widths[i]->setText(names[i]);
        m_widths[i]->setEnabled(widthAllowed);
    }
    m_guidance->setText(L("Показывать первые шаги"));
    setChecked(m_guidance, defaults.guidance());
    m_guidanceNote->setText(L("Повторить пример можно в меню «Справка» → «Пройти обучение»."));
    m_tips->setText(L("Подсказки о переносе и подведении итогов"));
    setChecked(m_tips, defaults.tips());
    m_archive->setText(L("Архивировать Входящие старше 21 дня при открытии"));
    setChecked(m_archive, defaults.flag(kAutoArchive, false));
    m_archiveNote->setText(L("Только записи без отметки об обещании. Их можно вернуть из архива."));

    m_look->setTitle(L("Оформление"));
    m_zoomLabel->setText(L("Размер текста"));
    const int zoom = defaults.zoom();
    {
        // The block ends the blocker right after the value is set, and keeps its name apart from
        // the `quiet` flag declared further down.
        const QSignalBlocker quiet(m_zoom);
        m_zoom->setValue(zoom);
    }
    m_reset->setText(L("Сбросить"));
    m_reset->setEnabled(zoom != 0);
    m_themeLabel->setText(L("Тема"));
    m_theme->setItemText(0, L("Как в системе"));
    m_theme->setItemText(1, L("Светлая"));
    m_theme->setItemText(2, L("Тёмная"));
    setIndexOf(m_theme, Appearance::shared().theme());
    m_motion->setText(L("Анимации"));
    setChecked(m_motion, defaults.motion());

    // The whole storage group shows only while a vault is open. Its button carries the last part
    // of the path: "/home/me/Journal" gives "Journal".
    const bool open = model->root().has_value();
    m_storage->setVisible(open);
    m_storage->setTitle(L("Хранилище"));
    m_folderLabel->setText(L("Папка"));
    // The folder's own name: the last component of its clean absolute path.
    m_folder->setText(open ? model->root()->section(u'/', -1) : QString());
    m_close->setText(L("Закрыть папку, оставив файлы на месте"));
    // Closing drops drafts and the vault's state, so it has to wait until the model is neither
    // busy nor saving and no panel is open. The update settings wait for the same conditions.
    const bool quiet = !model->busy() && !model->saving() && !model->panel();
    m_close->setEnabled(quiet);
    m_updates->setEnabled(quiet);
    m_aboutSection->setTitle(QString());
}
