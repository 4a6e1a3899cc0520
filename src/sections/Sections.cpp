// The section host: page header, page view, shared view state and the list kit.
#include "sections/Sections.h"

#include "design/ClampedLabel.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/SectionSizes.h"
#include "design/SettingsLink.h"
#include "language/L.h"
#include "model/Follower.h"
#include "model/Model.h"
#include "sections/ArchivePage.h"
#include "sections/FolderPage.h"
#include "sections/NotesPage.h"
#include "sections/Period.h"
#include "sections/ProjectsPage.h"
#include "sections/RestartPage.h"
#include "sections/ReviewPage.h"
#include "sections/SectionList.h"
#include "sections/SectionRow.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Hosts one page, chosen from the model at construction and not rebuilt here when the model moves
// on. build() creates the header and the page, and page constructors call back into the kit
// (banner, row, list, more) while the host is still being built. Shared state is the current size
// and the row limit: setMetrics and showMore change them and emit metricsChanged and limitChanged,
// which the widgets made by the kit follow.
constexpr int kSubtitleLines = 3;
} // namespace

namespace {
// One value shared by all hosts. It must be set before an inbox host is built, since build() reads
// it once; while it is null the inbox shows just its header.
Sections::InboxPage s_inboxPage = nullptr;
} // namespace

void Sections::setInboxPage(InboxPage make) {
    s_inboxPage = make;
}

Sections::Sections(Model* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_page(model ? model->page() : Page(Page::inbox)) {
    build();
    m_follower = new Follower(this, [this] { sync(); });
    m_follower->followLanguage();
    // The header and the settings link are created without text, so this first call is what fills
    // them.
    sync();
}

void Sections::sync() {
    // The header is null on the period pages, and the link exists on the settings page alone,
    // hence both checks.
    if (m_header) m_header->setText(m_page.label());
    if (m_settingsLink) m_settingsLink->setText(L("Настройки…"));
}

void Sections::build() {
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setAlignment(Qt::AlignTop);

    // The period pages bring their own header; every other page opens with its title.
    const bool period = m_page == Page::week || m_page == Page::season || m_page == Page::year;
    if (!period) {
        m_header = new QLabel(this);
        m_header->setWordWrap(true);
        m_column->addWidget(m_header);
    }

    switch (m_page) {
    case Page::week:
    case Page::season:
    case Page::year: {
        auto* view = new Period(m_model, this);
        connect(this, &Sections::metricsChanged, view, &Period::setMetrics);
        m_column->addWidget(view);
        break;
    }
    case Page::settings: {
        m_settingsLink = new FormAction(QString(), FormDesign::secondary, this);
        connect(m_settingsLink, &QAbstractButton::clicked, this,
                [] { SettingsLink::shared().open(); });
        m_column->addWidget(m_settingsLink, 0, Qt::AlignLeft);
        break;
    }
    case Page::projects:
        m_column->addWidget(new ProjectsPage(this, this));
        break;
    case Page::notes:
        m_column->addWidget(new NotesPage(this, this));
        break;
    case Page::archive:
        m_column->addWidget(new ArchivePage(this, this));
        break;
    case Page::folder:
        m_column->addWidget(new FolderPage(this, this));
        break;
    case Page::inbox: {
        if (s_inboxPage) m_column->addWidget(s_inboxPage(m_model, this));
        break;
    }
    case Page::review:
        m_column->addWidget(new ReviewPage(this, this));
        break;
    case Page::restart:
        m_column->addWidget(new RestartPage(this, this));
        break;
    case Page::today:
    case Page::focus:
        break; // never shown through the host
    }
    // This must follow the switch: the period view gets its size here through the signal connected
    // above, and an earlier call would miss it.
    setMetrics(m_size);
}

void Sections::setMetrics(const WorkspaceSize& size) {
    // The size is stored before the signal goes out, so a row or banner created by a slot already
    // starts with the new one.
    m_size = size;
    m_column->setSpacing(int(std::lround(size.sectionGap())));
    if (m_header) m_header->setFont(size.font(24, QFont::Bold));
    emit metricsChanged(size);
}

void Sections::showMore() {
    // The limit belongs to the host, so one click updates all the links made by more(), not just
    // the one clicked.
    m_limit += pageRows;
    emit limitChanged(m_limit);
}

FormAction* Sections::add(const QString& title, Kind kind) {
    auto* button = new FormAction(title, FormDesign::primary, this);
    button->setSymbol(QStringLiteral("plus"));
    connect(button, &QAbstractButton::clicked, this, [this, kind] {
        if (m_model) m_model->setPanel(Panel(Panel::edit, Entry(kind, QString())));
    });
    return button;
}

std::optional<QString> Sections::moreText(qsizetype count) const {
    // With a limit of 20 and 50 rows the text reports 30 remaining; with 20 rows or fewer there is
    // no text and so no link.
    if (m_limit >= count) return std::nullopt;
    return L("Показать ещё · осталось %@", QString::number(count - m_limit));
}

PlainButton* Sections::more(qsizetype count) {
    // Callers get null when everything already fits and must check for it.
    if (!moreText(count)) return nullptr;
    auto* link = new PlainButton(*moreText(count), this);
    secondaryLink(link);
    connect(link, &QAbstractButton::clicked, this, &Sections::showMore);
    // The count is fixed when the link is made, so a list of another length needs a new link. Once
    // the limit reaches the count the link is hidden, not deleted.
    connect(this, &Sections::limitChanged, link, [this, link, count] {
        const std::optional<QString> text = moreText(count);
        link->setVisible(text.has_value());
        if (text) link->setText(*text);
    });
    return link;
}

Landscape* Sections::banner(const QString& title, const QString& subtitle) {
    auto* band = new Landscape(false, m_size.hero(), true, this);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(SectionSizes::bannerSpacing);
    auto* titleLabel = new ClampedLabel(title, 0, content);
    layout->addWidget(titleLabel);
    ClampedLabel* subtitleLabel = nullptr;
    if (!subtitle.isEmpty()) {
        subtitleLabel = new ClampedLabel(subtitle, kSubtitleLines, content);
        layout->addWidget(subtitleLabel);
    }
    band->setContent(content);
    // The subtitle label stays null when no subtitle was given, so the function tests it. The
    // title grows with the unit: 21 points at 1, 31.5 at 1.5.
    auto apply = [band, content, titleLabel, subtitleLabel](const WorkspaceSize& size) {
        band->setBandHeight(size.hero());
        titleLabel->setFont(displayFont(21 * size.unit()));
        if (subtitleLabel) subtitleLabel->setFont(size.font(14));
        content->setMaximumWidth(int(std::floor(size.textMeasure())));
    };
    apply(m_size);
    // The band is the receiver, so the connection ends with it and the captured pointers are not
    // used afterwards.
    connect(this, &Sections::metricsChanged, band, apply);
    return band;
}

SectionRow* Sections::row(const Entry& entry) {
    auto* row = new SectionRow(m_model, entry, this);
    // The row gets the current size at once, since the signal fires only on the next change.
    row->setMetrics(m_size);
    connect(this, &Sections::metricsChanged, row, &SectionRow::setMetrics);
    return row;
}

SectionList* Sections::list(const QList<Entry>& entries) {
    auto* list = new SectionList(this, this);
    // The list is returned already filled, with the host as its parent until a layout places it
    // elsewhere.
    list->setEntries(entries);
    return list;
}
