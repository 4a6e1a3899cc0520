// The file bytes beside a record, made again from its parts where they give them back.
#include "storage/Original.h"

#include "storage/Entry.h"

Original::Original(const Original&) = default;
Original::Original(Original&&) noexcept = default;
Original& Original::operator=(const Original&) = default;
Original& Original::operator=(Original&&) noexcept = default;
Original::~Original() = default;

Original Original::encoding(const Header& header, const QString& body) {
    Original o;
    o.m_form = Parts{header, body};
    return o;
}

Original Original::headed(QByteArray head, const QString& body) {
    Original o;
    o.m_form = Headed{std::move(head), body};
    return o;
}

std::optional<QByteArray> Original::bytes() const {
    if (const auto* kept = std::get_if<QByteArray>(&m_form)) return *kept;
    if (const auto* parts = std::get_if<Parts>(&m_form))
        return Entry::encode(parts->header, parts->body);
    if (const auto* headed = std::get_if<Headed>(&m_form)) {
        QByteArray out = headed->head;
        appendUtf8(out, headed->body);
        return out;
    }
    return std::nullopt;
}

qsizetype Original::keptSize() const {
    if (const auto* kept = std::get_if<QByteArray>(&m_form)) return kept->size();
    if (const auto* headed = std::get_if<Headed>(&m_form)) return headed->head.size();
    return 0;
}

bool operator==(const Original& a, const Original& b) {
    // The same shared parts give the same bytes, without encoding either.
    const auto* x = std::get_if<Original::Parts>(&a.m_form);
    const auto* y = std::get_if<Original::Parts>(&b.m_form);
    if (x && y && x->header.isSharedWith(y->header) && x->body.isSharedWith(y->body)) return true;
    const auto* p = std::get_if<Original::Headed>(&a.m_form);
    const auto* q = std::get_if<Original::Headed>(&b.m_form);
    if (p && q && p->body.isSharedWith(q->body)) return p->head == q->head;
    return a.bytes() == b.bytes();
}
