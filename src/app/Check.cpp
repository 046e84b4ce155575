// Self-check window Formcheck: the method's control examples run through the road steps, as a table.
#include "app/Check.h"

#include "batch/self_check.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QVBoxLayout>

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
    // Every column within the window's width: the example and the value share what the numbers leave and
    // wrap their words, each row as high as its texts.
    QHeaderView* columns = CheckTable->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    columns->setSectionResizeMode(1, QHeaderView::Stretch);
    CheckTable->setWordWrap(true);
    CheckTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CheckTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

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
    Label1->setText(selfcheck::summary(lines));
}

void TFormcheck::Button1Click() {
    close();
}
