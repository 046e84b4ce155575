// Self-check window Formcheck: the method's control examples run through the road steps, as a table.
#include "app/Check.h"

#include "batch/self_check.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

TFormcheck::TFormcheck(platform::Dialogs& dialogs)
    : Form(dialogs, "Formcheck", QStringLiteral("Проверка расчётов"), QSize(900, 520)) {
    CheckTable = make<QTableWidget>("CheckTable");
    CheckTable->setColumnCount(5);
    CheckTable->setHorizontalHeaderLabels({QStringLiteral("Пример"), QStringLiteral("Величина"),
                                           QStringLiteral("Ожидается"), QStringLiteral("Получено"),
                                           QStringLiteral("Верно")});
    CheckTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    CheckTable->verticalHeader()->setVisible(false);
    CheckTable->horizontalHeader()->setStretchLastSection(true);

    Label1 = make<platform::Label>("Label1", QString());
    Button1 = make<platform::Button>("Button1", QStringLiteral("Закрыть"));
    setDefaultButton(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckTable, 1);
    layout->addWidget(Label1);
    layout->addWidget(Button1, 0, Qt::AlignCenter);

    on(Button1, &QPushButton::clicked, &TFormcheck::Button1Click);
}

// The examples run each time the window is shown, not at start-up: a few milliseconds.
void TFormcheck::showEvent(QShowEvent* event) {
    fill();
    Form::showEvent(event);
}

void TFormcheck::fill() {
    const std::vector<selfcheck::CheckLine> lines = selfcheck::run(selfcheck::controlExamples());
    CheckTable->setRowCount(int(lines.size()));
    for (int row = 0; row < int(lines.size()); ++row) {
        const selfcheck::CheckLine& line = lines[size_t(row)];
        const QString texts[] = {line.example, line.value, line.expected, line.obtained,
                                 line.ok ? QStringLiteral("да") : QStringLiteral("НЕТ")};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (!line.ok)
                item->setForeground(Qt::red);
            CheckTable->setItem(row, column, item);
        }
    }
    CheckTable->resizeColumnsToContents();
    Label1->setText(selfcheck::summary(lines));

    // Wide enough for every column where the screen allows; narrower screens scroll the table.
    int tableWidth = 2 * CheckTable->frameWidth() + CheckTable->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < CheckTable->columnCount(); ++column)
        tableWidth += CheckTable->columnWidth(column);
    const int margins = width() - CheckTable->width();
    const int available = screen() != nullptr ? screen()->availableGeometry().width() * 9 / 10 : tableWidth;
    const int wanted = std::min(tableWidth + std::max(margins, 0), available);
    if (wanted > width())
        resize(wanted, height());
}

void TFormcheck::Button1Click() {
    close();
}
