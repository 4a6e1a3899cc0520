// Loads the system Qt's own catalogue for the interface language.
#include "shell/QtTranslations.h"

#include "language/AppLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Keeps at most one Qt translator installed, matching the interface language. load runs at
// construction and again at each language change, removing the old translator before it looks for
// a new one. m_translator and m_installed are set together after a catalogue has loaded and
// cleared together.
QtTranslations::QtTranslations(QObject* parent) : QObject(parent) {
    connect(&AppLanguage::shared(), &AppLanguage::codeChanged, this,
            [this] { load(AppLanguage::shared().code()); });
    load(AppLanguage::shared().code());
}

// The application holds only a raw pointer to the translator, so it must be removed before the
// unique_ptr frees it.
QtTranslations::~QtTranslations() {
    if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
}

void QtTranslations::load(const QString& code) {
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
        m_installed.clear();
    }
    // Qt's texts are English already.
    if (code == QLatin1String("en")) return;
    auto translator = std::make_unique<QTranslator>();
    // When no catalogue is found, the local pointer frees the translator, installed() stays empty
    // and Qt's texts remain English.
    if (!translator->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    m_installed = code;
}
