// Tests of the forecast's documents as the windows make them: the summary page, the OpenDocument copy and
// what rendering a document leaves on screen.
#include "app/rec.h"
#include "app/rez.h"
#include "forecast/document.h"
#include "support/ForecastFixture.h"
#include "support/PdfTools.h"

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class DocumentWindowsTest : public ForecastFixture {
protected:
    TFormrec& rec() {
        app->Formrec().Show();
        return app->Formrec();
    }
    QPushButton* button(QWidget& window, const char* name) {
        return window.findChild<QPushButton*>(QLatin1String(name));
    }
    QString savePdf(QWidget& window, const QString& name) {
        dialogs.answerSave(out.filePath(name));
        click(button(window, "PdfButton"));
        return out.filePath(name);
    }
    // The main window's first menu as it draws itself.
    QImage menuPicture() {
        auto* menu =
            app->Form0().findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->actions().front()->menu();
        menu->ensurePolished();
        menu->adjustSize();
        QImage image(menu->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        menu->render(&image);
        return image;
    }

    QTemporaryDir out;
};

} // namespace

// A PDF of the whole forecast, zone drawing included, leaves the program's menus drawn as they were.
TEST_F(DocumentWindowsTest, MenusLookTheSameAfterAPdf) {
    chlorineThroughEveryStep();
    const QImage before = menuPicture();
    savePdf(rec(), QStringLiteral("one.pdf"));
    savePdf(rec(), QStringLiteral("two.pdf"));
    ASSERT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("two.pdf"))));
    const QImage after = menuPicture();
    EXPECT_EQ(after, before);
}
