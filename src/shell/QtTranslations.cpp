// Loads the system Qt's own catalogue for the interface language and makes it Qt's locale.
#include "shell/QtTranslations.h"

#include "language/AppLanguage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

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
    followLocale();
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
        m_installed.clear();
    }
    // Qt's texts are English already.
    if (code == QLatin1String("en")) return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    m_installed = code;
}

void QtTranslations::followLocale() {
    const QLocale locale(AppLanguage::locale());
    if (QLocale() == locale) return;
    // Widgets made from now on take the default; those that exist already are told, so date
    // fields, calendars and file panels switch with the interface.
    QLocale::setDefault(locale);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->testAttribute(Qt::WA_SetLocale)) window->unsetLocale();
}
