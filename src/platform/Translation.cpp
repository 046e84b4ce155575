// Qt's own texts in the program's language: message box buttons, file dialogs, the fields' context menus.
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <utility>

namespace platform {
namespace {

// Qt's Russian of file dialogs' type column, which the translations of some Qt versions lack: a folder
// would read "Folder" among Russian texts.
class FileTypeTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const std::pair<const char*, const char*> texts[] = {
            {"Folder", "Папка"}, {"Drive", "Диск"}, {"Shortcut", "Ярлык"}, {"Unknown", "Неизвестно"}};
        for (const auto& [english, russian] : texts)
            if (qstrcmp(source, english) == 0)
                return QString::fromUtf8(russian);
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool installQtTranslation(const QString& language) {
    QCoreApplication* application = QCoreApplication::instance();
    const QString name = QStringLiteral("qtbase_") + language;
    if (application->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr)
        return true;
    auto* translator = new QTranslator(application);
    translator->setObjectName(name);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    if (language == QStringLiteral("ru"))
        // Asked first, it answers only what Qt's own translation leaves in English.
        QCoreApplication::installTranslator(new FileTypeTexts(application));
    return true;
}

} // namespace platform
