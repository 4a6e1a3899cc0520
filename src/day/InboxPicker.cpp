// Picking an inbox capture for the viewed day.
#include "day/InboxPicker.h"

#include "design/Color.h"
#include "design/DaySizes.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Model.h"
#include "storage/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

// Offers the inbox captures in a popup and reports the chosen one through picked(), leaving the
// change to the day to whoever listens. open() clears the filter and calls sync(), which filters
// the model's inbox and refills the list. Row numbers in the list are indexes into m_shown, so the
// two must stay in the same order and change together.
InboxPicker::InboxPicker(Model* model, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_model(model) {
    setFixedSize(DaySizes::inboxPickerWidth, DaySizes::inboxPickerHeight);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setThemedRole(this, QPalette::Window, Color::paper);
    setForeground(this, Color::ink);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    m_headline = new QLabel(this);
    m_headline->setTextFormat(Qt::PlainText);
    column->addWidget(m_headline);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(L("Найти запись"));
    column->addWidget(m_search);
    formInput(m_search);
    m_empty = new QLabel(this);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty);
    // A list view builds and paints only the rows in view.
    m_list = new QListWidget(this);
    m_list->setWordWrap(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setSpacing(5);
    m_list->setStyleSheet(QStringLiteral("QListWidget{background:transparent;}"
                                         "QListWidget::item{border-bottom:1px solid palette(mid);"
                                         "padding:4px 0;}"));
    column->addWidget(m_list, 1);
    // textEdited fires for typing only, not for the clear() in open(), which is why open() calls
    // sync() itself.
    connect(m_search, &QLineEdit::textEdited, this, [this] { sync(); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        if (row < 0 || row >= m_shown.size() || (m_model && m_model->saving())) return;
        // A copy is taken because a listener of picked() may change the model and lead to a sync()
        // that replaces m_shown.
        const Entry capture = m_shown[row];
        hide();
        emit picked(capture);
    });
}

// A filter that is blank after cleaning returns the whole inbox. Otherwise the match may sit
// anywhere in the title: "tea" finds "Green Tea".
QList<Entry> InboxPicker::matches(const QList<Entry>& inbox, const QString& filter) {
    const QString query = clean(filter);
    if (query.isEmpty()) return inbox;
    QList<Entry> out;
    for (const Entry& capture : inbox)
        if (capture.title().contains(query, Qt::CaseInsensitive)) out.append(capture);
    return out;
}

void InboxPicker::open(QWidget* anchor) {
    m_search->clear();
    // The rows are brought up to date before the popup shows, and the field takes the focus once
    // it is visible.
    sync();
    move(anchor->mapToGlobal(QPoint(0, anchor->height() + 4)));
    show();
    m_search->setFocus();
}

void InboxPicker::sync() {
    if (!m_model) return;
    QFont headline = FormDesign::body();
    headline.setWeight(QFont::DemiBold);
    m_headline->setFont(headline);
    m_headline->setText(L("Добавить на ") + m_model->date().displayDate(QStringLiteral("d MMMM")));
    const QList<Entry> shown = matches(m_model->inbox(), m_search->text());
    m_empty->setVisible(shown.isEmpty());
    m_empty->setText(L("Нет результатов для «%@»", clean(m_search->text())));
    // The list is refilled only when its rows change, so a model change keeps the scroll
    // position and the row under the pointer.
    const auto sameRow = [](const Entry& a, const Entry& b) {
        return a.id() == b.id() && a.title() == b.title();
    };
    // The four-iterator form of std::equal also compares lengths, so a list that grew or shrank
    // counts as changed. The count check refills the list if its rows and m_shown ever disagree.
    if (!std::equal(shown.begin(), shown.end(), m_shown.begin(), m_shown.end(), sameRow) ||
        m_list->count() != shown.size()) {
        m_list->clear();
        for (const Entry& capture : shown)
            m_list->addItem(capture.title());
    }
    // Stored even when the rows stay, since the comparison looks at id and title only; a click
    // must hand over the capture with its latest other fields.
    m_shown = shown;
    m_list->setEnabled(!m_model->saving());
}
