#pragma once
// The program's own storage failure: one message, already in the interface language.

#include <QString>

#include <stdexcept>

class VaultError : public std::runtime_error {
  public:
    /// `message` is the text shown to the user, already passed through L().
    explicit VaultError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& errorDescription() const { return m_message; }

  private:
    QString m_message;
};

/// The refusal of a symbolic link at the vault-relative `relative` (a kind folder, a record),
/// naming it.
VaultError linkRefused(const QString& relative);
