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

std::optional<QByteArray> Original::bytes() const {
    if (const auto* kept = std::get_if<QByteArray>(&m_form)) return *kept;
    if (const auto* parts = std::get_if<Parts>(&m_form))
        return Entry::encode(parts->header, parts->body);
    return std::nullopt;
}

bool operator==(const Original& a, const Original& b) {
    const auto* x = std::get_if<Original::Parts>(&a.m_form);
    const auto* y = std::get_if<Original::Parts>(&b.m_form);
    // The same shared parts give the same bytes, without encoding either.
    if (x && y && x->header.isSharedWith(y->header) && x->body.isSharedWith(y->body)) return true;
    return a.bytes() == b.bytes();
}
