#pragma once
// Helpers of the tutorial tests: models on the welcome screen, with a journal, with a focus and
// in a practice run; the panel frame the tutorial stands in; the interface language.

#include "design/Color.h"
#include "design/FormDesign.h"
#include "design/KeyNames.h"
#include "design/ThemedPalette.h"
#include "language/AppLanguage.h"
#include "language/L.h"
#include "model/Model.h"
#include "shell/ShellFixture.h"

#include <QVBoxLayout>

#include <memory>

namespace tutorial_test {

using namespace shell_test;

inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

/// A Wednesday morning: the clock every model of these tests reads.
inline Date wednesday() {
    return day("2025-03-12");
}

/// A model as the application makes it: the welcome screen shown, no vault.
inline std::unique_ptr<Model> welcome() {
    auto model = std::make_unique<Model>();
    model->clock = [] { return wednesday(); };
    model->systemClock = [] { return wednesday(); };
    return model;
}

/// A journal with a vault-like state and one open task today.
inline std::unique_ptr<Model> openJournal() {
    const QString today = wednesday().key();
    return journal({dayRecord(today), task(s("Дописать отчёт"), today)}, wednesday());
}

/// A practice of `lesson` on its page, run in a welcome model itself.
inline std::unique_ptr<Model> practice(const char* lesson, Page page) {
    auto model = welcome();
    model->setRequestedPractice(Model::PracticeRequest{QString::fromLatin1(lesson), page});
    model->beginRequestedPractice();
    return model;
}

/// The first record of the model with this title.
inline std::optional<Entry> titled(const Model& model, const QString& title) {
    for (const Entry& e : model.rows())
        if (e.title() == title) return e;
    return std::nullopt;
}

/// The sheet around a panel as the panel host lays it out: 700 wide, inset by 24, in the
/// form look.
class PanelFrame : public QWidget {
  public:
    explicit PanelFrame(int width = 700) {
        setFixedWidth(width);
        setAutoFillBackground(true);
        setThemedRole(this, QPalette::Window, Color::paper);
        formDesign(this);
        m_layout = new QVBoxLayout(this);
        const int inset = int(FormDesign::inset);
        m_layout->setContentsMargins(inset, inset, inset, inset);
        m_layout->setSpacing(int(FormDesign::gap));
        m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    template <typename T> T* hold(T* content) {
        m_layout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignTop);
        return content;
    }

  private:
    QVBoxLayout* m_layout;
};

/// Clean settings, the light theme, motion on and Russian; English is set back afterwards.
class TutorialTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Defaults::shared().touch(QStringLiteral("lesson"));
        Accessibility::shared().setReduceMotion(false);
        QSettings().setValue(QStringLiteral("motion"), true);
        AppLanguage::shared().setCode(QStringLiteral("ru"));
    }
    void TearDown() override {
        AppLanguage::shared().setCode(QStringLiteral("ru"));
        Accessibility::shared().setReduceMotion(false);
    }
};

} // namespace tutorial_test
