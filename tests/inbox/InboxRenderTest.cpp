// Renders the inbox page (empty and with captures, narrow and wide) and the quick capture and
// resolve panels to PNG files in the build folder, in both themes and both languages.
#include "inbox/InboxFixture.h"

#include "design/Color.h"
#include "design/SectionSizes.h"
#include "design/ThemedPalette.h"
#include "inbox/InboxView.h"
#include "sections/Sections.h"
#include "shell/PanelView.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using namespace inbox_test;

class InboxRenderTest : public InboxTest {
  protected:
    /// `content` on paper, at `width`, as tall as its layout asks; saved as `name`.png.
    void shoot(QWidget* content, int width, const QString& name, int margin = 0) {
        // The layout makes `content` a child of this pane, so it is deleted with the pane when the
        // function returns. Callers therefore pass a widget made with new, and must not delete it
        // or use it afterwards.
        QWidget pane;
        pane.setAutoFillBackground(true);
        setThemedRole(&pane, QPalette::Window, Color::paper);
        // As the reading pane and the panel sheet give their content.
        setForeground(&pane, Color::ink);
        auto* layout = new QVBoxLayout(&pane);
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->addWidget(content);
        pane.resize(width, 300);
        // The pane is shown and its events run before the height is asked for, so that the layout
        // has settled at the final width. The height then grows to fit but never goes below 300:
        // content asking for 220 is drawn at 300, content asking for 640 at 640.
        pane.show();
        turn();
        pane.resize(width, std::max(300, layout->totalHeightForWidth(width)));
        turn();
        // A failed assertion returns from this helper only. The failure is recorded, and the
        // calling test goes on to its next picture.
        ASSERT_TRUE(render(&pane, QStringLiteral("inbox/") + name)) << name.toStdString();
    }
    // Joins language and theme for a file name, such as "ru-light" for theme 1 and "ru-dark" for
    // theme 2, so the pictures of one subject don't overwrite each other.
    static QString variant(int theme, const char* language) {
        return QStringLiteral("%1-%2").arg(QString::fromLatin1(language),
                                           theme == 1 ? QStringLiteral("light")
                                                      : QStringLiteral("dark"));
    }
};

// Goes through all themes and languages twice on one vault: first with an empty inbox, then after
// five captures are written. The order matters, since the captures are not removed again.
TEST_F(InboxRenderTest, PagesAndPanels) {
    QDir().mkpath(renderFolder() + QStringLiteral("/inbox"));
    openVault();
    // It has a date, so it is no capture and the inbox still counts as empty in the first round.
    // It is there for the resolve panel in the second.
    const Entry task = put(makeTask(QStringLiteral("Написать отчёт"),
                                    {{QStringLiteral("date"), start.key()},
                                     {QStringLiteral("moves"), QStringLiteral("2")},
                                     {QStringLiteral("person"), QStringLiteral("Иван")}}));
    const WorkspaceSize sizes[] = {{500, 800, 0}, {1200, 800, 0}};
    // The narrow size has to fall below the side-by-side limit, or both sizes would show the same
    // arrangement of the decisions.
    ASSERT_LT(sizes[0].primary(), SectionSizes::inboxSideBySideWidth);
    for (int theme : {1, 2}) {
        for (const char* language : {"ru", "en"}) {
            Appearance::shared().setTheme(theme);
            AppLanguage::shared().setCode(QString::fromLatin1(language));
            const QString v = variant(theme, language);
            journal->go(Page::inbox);
            {
                auto host = new Sections(journal.get());
                host->setMetrics(sizes[0]);
                shoot(host, int(sizes[0].primary()), QStringLiteral("empty-") + v, 24);
            }
            // The panel is set in the model first because PanelView is built from the model's
            // current panel, which is dereferenced in the next block.
            journal->setPanel(Panel(Panel::quick));
            {
                auto* panel = new PanelView(journal.get(), *journal->panel());
                shoot(panel, panel->width(), QStringLiteral("quick-") + v);
            }
            journal->setPanel(std::nullopt);
        }
    }

    // At four days old this is the oldest of the five captures, so it is the one offered for a
    // decision and its two-line body is in the picture. The four younger ones fill the list under
    // it.
    put(capture(QStringLiteral("Позвонить в библиотеку насчёт книги"), ago(4),
                QStringLiteral("Спросить, можно ли продлить ещё на две недели.\nИ про новую.")));
    for (int i = 0; i < 4; ++i)
        put(capture(QStringLiteral("Мысль номер %1").arg(i + 1), ago(2)));
    journal->refresh();
    // The task is waited for as well as the count, because the resolve panel below takes its
    // record from the snapshot by path.
    ASSERT_TRUE(waitUntil(
        [&] { return journal->inboxCount() == 5 && journal->snap().rows.contains(task.path); }));
    ASSERT_TRUE(settle());
    for (int theme : {1, 2}) {
        for (const char* language : {"ru", "en"}) {
            Appearance::shared().setTheme(theme);
            AppLanguage::shared().setCode(QString::fromLatin1(language));
            const QString v = variant(theme, language);
            // The width goes into the name, giving for example "captures-ru-light-500" and
            // "captures-ru-light-1200".
            for (const WorkspaceSize& size : sizes) {
                auto host = new Sections(journal.get());
                host->setMetrics(size);
                shoot(host, int(size.primary()),
                      QStringLiteral("captures-%1-%2").arg(v).arg(int(size.width)), 24);
            }
            {
                // This view lives on the stack and does not go through shoot(): only its popover
                // is drawn, and plan() has to open that first.
                InboxView view(journal.get());
                view.setMetrics(sizes[1]);
                view.show();
                view.plan();
                turn();
                ASSERT_TRUE(view.planning());
                ASSERT_TRUE(render(view.popover(), QStringLiteral("inbox/date-") + v));
            }
            journal->setPanel(Panel(Panel::resolve, journal->snap().rows.value(task.path)));
            {
                auto* panel = new PanelView(journal.get(), *journal->panel());
                shoot(panel, panel->width(), QStringLiteral("resolve-") + v);
            }
            journal->setPanel(std::nullopt);
        }
    }
}

} // namespace
