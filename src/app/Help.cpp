// Help window Formhelp: the operator's guide to the program, opened by F1 in any window.
#include "app/Help.h"

#include "platform/Dialogs.h"

#include <QUrl>
#include <QVBoxLayout>

TFormhelp::TFormhelp(platform::Dialogs& dialogs)
    : Form(dialogs, "Formhelp", QStringLiteral("Справка"), QSize(680, 560)) {
    setStretches(true);
    HelpText = make<QTextBrowser>("HelpText");
    HelpText->setOpenLinks(true);
    HelpText->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HelpText);
}

void TFormhelp::showSection(const QString& anchor) {
    Show();
    HelpText->setSource(QUrl(QStringLiteral("qrc:/zarn/help.html#") + anchor));
}

// The guide is read when the window is first shown, not at start-up.
void TFormhelp::showEvent(QShowEvent* event) {
    if (HelpText->source().isEmpty())
        HelpText->setSource(QUrl(QStringLiteral("qrc:/zarn/help.html")));
    Form::showEvent(event);
}
