// The review page and its rows.
#include "sections/ReviewPage.h"

#include "design/ClampedLabel.h"
#include "design/Color.h"
#include "design/Divider.h"
#include "design/Landscape.h"
#include "design/SectionSizes.h"
#include "design/SidebarIcon.h"
#include "design/SymbolView.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "sections/BannerText.h"
#include "sections/Sections.h"

#include <QBoxLayout>
#include <QLabel>

#include <cmath>

namespace {

// Builds a banner above five clickable rows, each pairing a page with a closure that acts on the
// model. The constructor makes the rows through addRow, then lays them out with dividers. A click
// runs the closure, which moves the model to the current date where the review needs it and then
// opens a panel or a page. Rows start with blank labels: sync fills them from textsOf and runs
// again when the interface language changes. Sizes arrive separately, through the host's
// metricsChanged signal, so the constructor calls both setMetrics and sync once to complete the
// first display.
struct ReviewTexts {
    QString title;
    QString subtitle;
};

/// The row's texts in the interface language now in effect.
ReviewTexts textsOf(Page page) {
    // The default case serves the restart row, so a further page added without its own case would
    // also promise a return in 10 minutes.
    switch (page) {
    case Page::today:
        // Today has its own title because the row stands for the evening review, not for the day
        // page whose name label() gives.
        return {L("Вечер · 3 минуты"), L("Записать одну строку о сегодняшнем дне")};
    case Page::week:
        return {page.label(), L("Ответить на пять вопросов о неделе")};
    case Page::season:
        return {page.label(), L("Свериться с целями за шесть недель")};
    case Page::year:
        return {page.label(), L("Посмотреть, что изменилось в разных сферах жизни")};
    default:
        return {page.label(), L("Вернуться за 10 минут")};
    }
}
} // namespace

ReviewRow::ReviewRow(Page page, std::function<void()> action, QWidget* parent)
    : RowButton(Qt::Horizontal, parent), m_page(page) {
    box()->setSpacing(SectionSizes::reviewRowSpacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_iconFrame = new QWidget(this);
    auto* frame = new QHBoxLayout(m_iconFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    // Exactly one of m_symbol and m_mark is created; the other stays null, and setMetrics and
    // symbol() rely on that to tell the two cases apart.
    if (page == Page::today) {
        m_symbol = new SymbolView(QStringLiteral("moon"), Color::greenInk,
                                  SectionSizes::reviewMoonPoints, m_iconFrame);
        frame->addWidget(m_symbol, 0, Qt::AlignCenter);
    } else {
        m_mark = new SidebarIcon(page, m_iconFrame);
        frame->addWidget(m_mark, 0, Qt::AlignCenter);
    }

    auto* lines = new QWidget(this);
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SectionSizes::reviewLineSpacing);
    m_title = new QLabel(lines);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    // A line limit of 0 means no limit, so a long translation wraps instead of being cut.
    m_subtitle = new ClampedLabel(QString(), 0, lines);
    setForeground(m_subtitle, Color::secondary);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);

    m_chevron = new SymbolView(QStringLiteral("chevron.right"), Color::secondary,
                               SectionSizes::reviewSubtitlePoints, this);
    add(m_iconFrame, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the text column all spare width, which pushes the chevron to the far
    // edge.
    add(lines, 1, Qt::AlignVCenter);
    add(m_chevron, 0, Qt::AlignVCenter);
    // The action is called without a check, so an empty std::function here would throw on the
    // click.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void ReviewRow::setTexts(const QString& title, const QString& subtitle) {
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    // The visible texts sit in child labels, so the button has to be given them itself for screen
    // readers.
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

void ReviewRow::setMetrics(const WorkspaceSize& size) {
    const int padding = int(std::lround(SectionSizes::reviewRowPadding * size.unit()));
    box()->setContentsMargins(0, padding, 0, padding);
    // One width for both kinds of icon makes the titles of all rows start at the same place.
    m_iconFrame->setFixedWidth(int(std::lround(SectionSizes::reviewIconFrame)));
    if (m_symbol) m_symbol->setSide(size.fontSize(SectionSizes::reviewMoonPoints));
    if (m_mark) m_mark->setSize(size);
    m_title->setFont(size.font(SectionSizes::reviewTitlePoints, QFont::Medium));
    m_subtitle->setFont(size.font(SectionSizes::reviewSubtitlePoints));
    m_chevron->setSide(size.fontSize(SectionSizes::reviewSubtitlePoints));
}

QString ReviewRow::title() const {
    return m_title->text();
}

QString ReviewRow::subtitle() const {
    return m_subtitle->text();
}

QString ReviewRow::symbol() const {
    return m_symbol ? m_symbol->name() : QString();
}

ReviewPage::ReviewPage(Sections* host, QWidget* parent) : QWidget(parent), m_host(host) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    // The banner is created as a child of the host; adding it to this layout makes the page its
    // parent.
    m_banner = host->banner(L("Остановиться и свериться"),
                            L("Что стоит продолжить, а что уже можно отпустить?"));
    page->addWidget(m_banner);

    auto* list = new QWidget(this);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    page->addWidget(list);

    // Each action reads the model when the row is clicked: the clock may have moved since.
    Model* model = host->model();
    auto now = [model] { return model->now(); };
    // The day is changed before the evening panel is set, so the panel is requested with the model
    // already on today.
    addRow(Page::today, [model, now] {
        model->change(now());
        model->setPanel(Panel(Panel::evening));
    });
    addRow(Page::week, [model, now] {
        model->setDate(now());
        model->setPanel(Panel(Panel::weekly));
    });
    // The loop variable is captured by value, so each row keeps its own period after the loop
    // ends.
    for (Page period : {Page::season, Page::year})
        addRow(period, [model, now, period] {
            model->setDate(now());
            model->go(period);
        });
    addRow(Page::restart, [model] { model->go(Page::restart); });
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Dividers go between rows and not above the first: five rows get four.
        if (i > 0) rows->addWidget(new Divider(Qt::Horizontal, list));
        rows->addWidget(m_rows[i]);
    }

    // The signal reports later changes only, hence the direct setMetrics call below for the
    // current size.
    connect(host, &Sections::metricsChanged, this, &ReviewPage::setMetrics);
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->followLanguage();
    setMetrics(host->metrics());
    sync();
}

void ReviewPage::addRow(Page page, std::function<void()> action) {
    // This only creates and records the row. The constructor's loop places it, so a call after
    // that loop would leave the row outside the list.
    m_rows.append(new ReviewRow(page, std::move(action), this));
}

void ReviewPage::sync() {
    // The same two strings are passed at construction; change both places together, or the banner
    // switches wording on the first sync.
    retitleBanner(m_banner, L("Остановиться и свериться"),
                  L("Что стоит продолжить, а что уже можно отпустить?"));
    for (ReviewRow* row : std::as_const(m_rows)) {
        const ReviewTexts texts = textsOf(row->page());
        row->setTexts(texts.title, texts.subtitle);
    }
}

void ReviewPage::setMetrics(const WorkspaceSize& size) {
    layout()->setSpacing(int(std::lround(size.sectionGap())));
    for (ReviewRow* row : std::as_const(m_rows))
        row->setMetrics(size);
}
