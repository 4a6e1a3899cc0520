// The settings form: what each control stores, what it is disabled by, and closing the journal.
#include "shell/AppTestSupport.h"

#include "design/FormAction.h"
#include "design/WidthNotifier.h"
#include "model/ActiveModel.h"
#include "settings/Preferences.h"
#include "storage/VaultMonitor.h"
#include "updates/UpdateSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

using namespace app_test;

// The form is built on an ActiveModel that wraps the journal, and it exists before any vault is
// opened. Tests that need a vault call openVault() themselves, then operate the controls and read
// the result from QSettings, the journal or the recorded desktop calls.
class PreferencesTest : public VaultTest {
  protected:
    void SetUp() override {
        VaultTest::SetUp();
        active = std::make_unique<ActiveModel>(journal.get());
        prefs = std::make_unique<Preferences>(*active);
    }
    void TearDown() override {
        // Released in the reverse order of creation: the form was built from a reference to
        // `active`, and `active` from the raw journal pointer, so both go before the base class
        // tears down.
        prefs.reset();
        active.reset();
        VaultTest::TearDown();
    }
    std::unique_ptr<ActiveModel> active;
    std::unique_ptr<Preferences> prefs;
};

TEST_F(PreferencesTest, WithoutAVaultNoStorageSectionAndNoWidthButtons) {
    EXPECT_EQ(prefs->size(), QSize(540, 540));
    EXPECT_TRUE(prefs->storageSection()->isHidden());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(prefs->widthButton(i)->isEnabled()) << i;
    openVault();
    // The form follows the journal through the event loop, so it is given time to catch up before
    // it is read.
    testing_support::settle();
    EXPECT_FALSE(prefs->storageSection()->isHidden());
    EXPECT_EQ(prefs->folderButton()->text(), QFileInfo(vault()).fileName());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(prefs->widthButton(i)->isEnabled()) << i;
    // An open vault is not enough for the width buttons: on the focus page they are disabled
    // again.
    journal->go(Page::focus);
    testing_support::settle();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(prefs->widthButton(i)->isEnabled()) << i;
    prefs->folderButton()->click();
    // The button shows only the last part of the path, but the desktop must be handed the whole
    // path, and once.
    EXPECT_EQ(desktop->folders, QStringList{vault()});
}

TEST_F(PreferencesTest, OnlyTheWidthButtonsTakeTheFormLookTheRestKeepThePlatformsLook) {
    openVault();
    const struct {
        const char* what;
        QPushButton* button;
        bool formLook;
    } rows[] = {
        {"Узкая", prefs->widthButton(0), true},
        {"Обычная", prefs->widthButton(1), true},
        {"Широкая", prefs->widthButton(2), true},
        {"Сбросить", prefs->resetButton(), false},
        {"the folder", prefs->folderButton(), false},
        {"Закрыть папку", prefs->closeButton(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The cast gives null for a button that is not a FormAction, so its result is itself the
        // check. The look is asked for only when the cast succeeded.
        auto* form = qobject_cast<FormAction*>(row.button);
        EXPECT_EQ(form != nullptr, row.formLook);
        if (form) {
            EXPECT_EQ(form->look(), FormDesign::secondary);
        }
    }
}

TEST_F(PreferencesTest, WidthButtonsPostTheirWidthAndStoreNothing) {
    // A click on a disabled button does nothing, so the buttons have to be enabled first. Leaving
    // the welcome screen is enough for that; no vault is opened here.
    journal->setShowWelcome(false);
    testing_support::settle();
    QList<double> posted;
    QObject::connect(&WidthNotifier::shared(), &WidthNotifier::widthRequested, prefs.get(),
                     [&](double width) { posted << width; });
    // Key names are taken before the clicks and compared afterwards, so a width stored under a new
    // key would show up.
    const QStringList before = QSettings().allKeys();
    for (int i = 0; i < 3; ++i)
        prefs->widthButton(i)->click();
    EXPECT_EQ(posted, (QList<double>{200, 244, 308}));
    EXPECT_EQ(prefs->widthButton(2)->text(), QStringLiteral("Широкая"));
    EXPECT_EQ(QSettings().allKeys(), before);
}

TEST_F(PreferencesTest, TextSizeStepperAndReset) {
    // The spin box holds a step, not a point size: the text shows 14 plus the step. Step 5 reads
    // 19 and step -2 reads 12.
    QSpinBox* stepper = prefs->zoomStepper();
    EXPECT_EQ(stepper->text(), QStringLiteral("14 пт"));
    EXPECT_FALSE(prefs->resetButton()->isEnabled());
    EXPECT_EQ(stepper->minimum(), -2);
    EXPECT_EQ(stepper->maximum(), 5);
    stepper->setValue(5);
    EXPECT_EQ(QSettings().value(QStringLiteral("zoom")).toInt(), 5);
    EXPECT_EQ(stepper->text(), QStringLiteral("19 пт"));
    // At the maximum a further step must neither pass 5 nor wrap round to -2.
    stepper->stepUp();
    testing_support::settle();
    EXPECT_EQ(stepper->value(), 5);
    EXPECT_TRUE(prefs->resetButton()->isEnabled());
    prefs->resetButton()->click();
    testing_support::settle();
    // A missing key also reads as 0, so this holds whether the reset stores a zero or removes the
    // key.
    EXPECT_EQ(QSettings().value(QStringLiteral("zoom")).toInt(), 0);
    EXPECT_EQ(stepper->value(), 0);
    stepper->setValue(-2);
    EXPECT_EQ(stepper->text(), QStringLiteral("12 пт"));
}

TEST_F(PreferencesTest, TogglesAndPickersStoreTheirKeys) {
    struct Case {
        QCheckBox* check;
        const char* key;
        bool initially;
    };
    // The last column is the state before the click, and the stored value must be its opposite:
    // "autoArchive" starts unchecked, so one click has to store true.
    const Case cases[] = {{prefs->guidanceCheck(), "guidance", true},
                          {prefs->tipsCheck(), "tips", true},
                          {prefs->archiveCheck(), "autoArchive", false},
                          {prefs->motionCheck(), "motion", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.check->isChecked(), c.initially) << c.key;
        c.check->click();
        EXPECT_EQ(QSettings().value(QString::fromLatin1(c.key)).toBool(), !c.initially) << c.key;
    }
    prefs->sectionsPicker()->setCurrentIndex(1);
    EXPECT_TRUE(QSettings().value(QStringLiteral("allTools")).toBool());
    // The picker's index is stored unchanged as the theme number: 2 is dark, 1 is not.
    prefs->themePicker()->setCurrentIndex(2);
    EXPECT_EQ(QSettings().value(QStringLiteral("theme")).toInt(), 2);
    EXPECT_TRUE(Appearance::shared().dark());
    prefs->themePicker()->setCurrentIndex(1);
    EXPECT_FALSE(Appearance::shared().dark());
}

TEST_F(PreferencesTest, LanguagePickerStoresBothKeysAndReadsTheSameInBothLanguages) {
    QComboBox* picker = prefs->languagePicker();
    picker->setCurrentIndex(1);
    testing_support::settle();
    EXPECT_EQ(QSettings().value(QStringLiteral("interfaceLanguage")).toString(),
              QStringLiteral("en"));
    // This key holds a list of languages, unlike "interfaceLanguage", which holds a single code.
    EXPECT_EQ(QSettings().value(QStringLiteral("AppleLanguages")).toStringList(),
              QStringList{QStringLiteral("en")});
    // Each language is named in itself, so the entries must survive the switch untouched; somebody
    // who cannot read the current language can still find their own.
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Русский"));
    EXPECT_EQ(picker->itemText(1), QStringLiteral("English"));
    // The same form is still open, so its texts have to change in place.
    EXPECT_EQ(prefs->resetButton()->text(), QStringLiteral("Reset"));
    EXPECT_EQ(prefs->zoomStepper()->text(), QStringLiteral("14 pt"));
}

TEST_F(PreferencesTest, CloseAndUpdatesAreDisabledWhileWorkIsOpen) {
    openVault();
    EXPECT_TRUE(prefs->closeButton()->isEnabled());
    EXPECT_TRUE(prefs->updateSettings()->isEnabled());
    // Each entry switches one kind of open work on or off, so that each has to disable the
    // controls by itself.
    const std::function<void(bool)> states[] = {
        [&](bool on) { journal->setSaving(on); },
        [&](bool on) { journal->setBusy(on); },
        [&](bool on) {
            journal->setPanel(on ? std::optional<Panel>(Panel(Panel::help)) : std::nullopt);
        },
    };
    for (const auto& state : states) {
        state(true);
        testing_support::settle();
        EXPECT_FALSE(prefs->closeButton()->isEnabled());
        EXPECT_FALSE(prefs->updateSettings()->isEnabled());
        // Switching off before the next entry matters: a state left on would keep the controls
        // disabled and hide that the next one has no effect.
        state(false);
        testing_support::settle();
        EXPECT_TRUE(prefs->closeButton()->isEnabled());
    }
}

TEST_F(PreferencesTest, ClosingTheJournalLeavesTheFilesAndForgetsEverythingElse) {
    // The task file is written before the vault is opened, so that opening finds it and the
    // snapshot has a row to focus on.
    const Entry task =
        put(makeTask(QStringLiteral("Позвонить"), {{QStringLiteral("date"), start.key()}}));
    openVault();
    // Drafts, additions and a focus session are all filled in first; otherwise the checks for
    // emptiness after closing would hold without anything being cleared.
    journal->setDraftCapture(QStringLiteral("мысль"));
    journal->setDraftIntent({{start.key(), QStringLiteral("намерение")}});
    journal->setAdditions({{start.key(), QStringLiteral("дело")}});
    journal->focus(journal->snap().rows.value(task.path));
    ASSERT_TRUE(journal->deadline());
    // QPointer turns null when its object is deleted, which lets the test see the monitor's end
    // after the journal has dropped it.
    QPointer<VaultMonitor> monitor = journal->monitor();
    ASSERT_TRUE(monitor && monitor->running());
    // The bytes are kept from before the close and compared at the end, which shows that closing
    // forgets the journal without touching the record on disk.
    const QByteArray bytes = testing_support::readFile(path(task.path));

    prefs->closeButton()->click();
    EXPECT_FALSE(QSettings().contains(QStringLiteral("vault")));
    EXPECT_TRUE(monitor.isNull()); // stopped and let go
    EXPECT_EQ(journal->disk(), nullptr);
    EXPECT_FALSE(journal->root());
    EXPECT_TRUE(journal->showWelcome());
    EXPECT_TRUE(journal->draftCapture().isEmpty());
    EXPECT_TRUE(journal->draftIntent().isEmpty());
    EXPECT_TRUE(journal->additions().isEmpty());
    EXPECT_TRUE(journal->snap().rows.isEmpty());
    EXPECT_TRUE(journal->taskList().isEmpty());
    EXPECT_FALSE(journal->deadline());
    EXPECT_NE(journal->page(), Page::focus);
    // The journal's own state is checked straight after the click; the form is read only after
    // settling.
    testing_support::settle();
    EXPECT_TRUE(prefs->storageSection()->isHidden());
    EXPECT_EQ(testing_support::readFile(path(task.path)), bytes);
}

TEST_F(PreferencesTest, APracticeRunHasNoStorageSection) {
    openVault();
    journal->setRequestedPractice(Model::PracticeRequest{QStringLiteral("focus"), Page::today});
    journal->beginRequestedPractice();
    testing_support::settle();
    ASSERT_NE(journal->practice(), nullptr);
    // During practice the form works on the practice model, while the journal stays open behind
    // it. That is why leaving the practice brings the storage section back without another
    // openVault().
    EXPECT_EQ(prefs->m(), journal->practice());
    EXPECT_TRUE(prefs->storageSection()->isHidden());
    journal->practice()->leaveDemo();
    testing_support::settle();
    EXPECT_FALSE(prefs->storageSection()->isHidden());
}

} // namespace
