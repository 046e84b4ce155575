// The baseline of the start-up figures: a program of its own that shows a bare Qt window with one button
// and ends once it is painted; with --held it stays on screen, for its memory to be measured.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Закрыть"), &window);
    button->move(10, 10);
    window.resize(412, 300);
    window.show();
    if (argc == 2 && QByteArray(argv[1]) == "--held")
        return QApplication::exec();
    QApplication::processEvents();
    return 0;
}
