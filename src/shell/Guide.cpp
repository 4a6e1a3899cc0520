// The sidebar's contextual tip.
#include "shell/Guide.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Fonts.h"
#include "design/FormDesign.h"
#include "design/KeyNames.h"
#include "design/ShellSizes.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Model.h"
#include "storage/Keys.h"

#include <QBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {
constexpr int kTextLines = 4;
/// After three weeks with a journal the guide only suggests planning the season.
constexpr int kSeasonTipDays = 21;
} // namespace

// The click handler reads m_model and m_tip when it fires, so it acts on the tip last synced and
// needs no reconnecting after setModel. Once the model is gone a click does nothing.
Guide::Guide(Model* model, QWidget* parent) : RowButton(Qt::Vertical, parent), m_model(model) {
    box()->setSpacing(ShellSizes::guideTipSpacing);
    box()->setContentsMargins(0, ShellSizes::guideTipPadding, 0, ShellSizes::guideTipPadding);
    m_title = new QLabel(this);
    m_title->setFont(systemFont(ShellSizes::guideCalloutPoints, QFont::Medium));
    setForeground(m_title, Color::greenInk);
    m_text = new ClampedLabel(QString(), kTextLines, this);
    m_text->setFont(FormDesign::body());
    setForeground(m_text, Color::secondary);
    add(m_title);
    add(m_text);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_model) act(*m_model, m_tip);
    });
    sync();
}

// The rules run from the strongest to the weakest and each relies on the earlier ones having
// failed, so reordering them changes what the later ones mean.
Guide::Tip Guide::choose(const Model& model) {
    const Date now = model.now();
    const QString today = now.key();
    const Entry day = model.record(Kind::day, today);
    const QList<Entry> tasks = model.tasksByDay().value(today);
    const std::optional<Entry> start = model.find(QStringLiteral("Сезоны/Начало.md"));
    // Without the start record the journal counts as created today, which is later than the
    // cutoff, so the season tip stays away.
    const QString created = start ? start->get(Key::created) : today;
    const QString cutoff = now.plus(-kSeasonTipDays).key();

    // Day keys sort as the dates they name, so they are compared as text.
    if (created <= cutoff) return Tip::season;
    if (day.get(Key::closed) == QLatin1String("yes")) return Tip::weekLines;
    // Both must be empty: a day with text but no tasks passes on and can still reach chooseTask
    // below.
    if (day.body.isEmpty() && tasks.isEmpty()) return Tip::startSmall;
    if (model.inboxCount() > 0) return Tip::inbox;
    // One open task is enough. An empty list gives false here and is caught by the next rule, so
    // timeForYourself is left for a day whose tasks are all done.
    if (std::any_of(tasks.begin(), tasks.end(), [](const Entry& t) { return !t.done(); }))
        return Tip::capture;
    if (tasks.isEmpty()) return Tip::chooseTask;
    return Tip::timeForYourself;
}

QString Guide::title(Tip tip) {
    // With no default case, a compiler can warn when a new Tip lacks a title; the empty return
    // after the switch covers values outside the enum.
    switch (tip) {
    case Tip::season:
        return L("Планы на сезон");
    case Tip::weekLines:
        return L("Строки недели");
    case Tip::startSmall:
        return L("Начать с малого");
    case Tip::inbox:
        return L("Разобрать Входящие");
    case Tip::capture:
        return L("Поймать мысль");
    case Tip::chooseTask:
        return L("Выбрать дело");
    case Tip::timeForYourself:
        return L("Время для себя");
    }
    return {};
}

// The capture text comes back with its shortcut as written; sync passes it through keyNames before
// showing it.
QString Guide::text(Tip tip) {
    switch (tip) {
    case Tip::season:
        return L("Три недели позади. Попробуйте выбрать цель на шесть недель.");
    case Tip::weekLines:
        return L("Посмотрите, что запомнилось в эти дни.");
    case Tip::startSmall:
        return L("Достаточно одного намерения или одного дела.");
    case Tip::inbox:
        return L("Выберите, что сделать, сохранить или отпустить.");
    case Tip::capture:
        return L("Нажмите ⌘N. Разобрать запись можно позже.");
    case Tip::chooseTask:
        return L("Начните с глагола. Например, «позвонить» или «открыть».");
    case Tip::timeForYourself:
        return L("Главное сделано. Можно остановиться и вернуться вечером.");
    }
    return {};
}

void Guide::act(Model& model, Tip tip) {
    switch (tip) {
    case Tip::season:
        model.go(Page::season);
        break;
    case Tip::weekLines:
        // The tip is about the current days, but the user may be viewing another date, so the
        // model is given today before the page changes.
        model.change(model.now());
        model.go(Page::week);
        break;
    case Tip::inbox:
        model.go(Page::inbox);
        break;
    case Tip::capture:
        model.setPanel(Panel(Panel::quick));
        break;
    case Tip::startSmall:
    case Tip::chooseTask:
    case Tip::timeForYourself:
        model.change(model.now());
        break;
    }
}

QString Guide::shownTitle() const {
    return m_title->text();
}

QString Guide::shownText() const {
    return m_text->text();
}

void Guide::setModel(Model* model) {
    m_model = model;
    sync();
}

void Guide::sync() {
    // With no model the labels and m_tip keep their last values.
    if (!m_model) return;
    m_tip = choose(*m_model);
    m_title->setText(title(m_tip));
    // The capture tip names its shortcut; shown with this platform's key names.
    m_text->setText(keyNames(text(m_tip)));
    setAccessibleName(title(m_tip));
}
