/*
 * Keeps the translators of the current language installed in the Qt application. LoadCatalogue
 * loads both the built-in catalogue and the one beside the executable, and only if at least one
 * loads does it replace the translators held in a process-wide Catalogue. Translate then asks Qt,
 * which consults them in reverse order of installation.
 */
#include "Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <memory>

namespace korvane {
namespace {

struct Catalogue {
    std::unique_ptr<QTranslator> builtIn;
    std::unique_ptr<QTranslator> beside;
};

Catalogue& InForce()
{
    // Owns the installed translators: Qt only keeps pointers, so they must outlive their
    // installation.
    static Catalogue catalogue;
    return catalogue;
}

std::unique_ptr<QTranslator> LoadFile(const QString& path)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path))
        return nullptr;
    return translator;
}

}  // namespace

bool LoadCatalogue(const QString& code)
{
    const QString name = QStringLiteral("korvane_%1.qm").arg(code);
    auto builtIn = LoadFile(QStringLiteral(":/i18n/") + name);
    auto beside = LoadFile(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    // Both loads happen before anything is removed, so a missing language leaves the old catalogue
    // working.
    if (!builtIn && !beside)
        return false;

    Catalogue& catalogue = InForce();
    for (auto* old : {catalogue.builtIn.get(), catalogue.beside.get()})
        if (old)
            QCoreApplication::removeTranslator(old);
    catalogue.builtIn = std::move(builtIn);
    catalogue.beside = std::move(beside);
    // The translator installed last is asked first.
    for (auto* translator : {catalogue.builtIn.get(), catalogue.beside.get()})
        if (translator)
            QCoreApplication::installTranslator(translator);
    return true;
}

QString Translate(const char* context, const char* source, const char* identity)
{
    // A wording asked with an identity falls back to the wording alone.
    return QCoreApplication::translate(context, source, identity);
}

}  // namespace korvane
