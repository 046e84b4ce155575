// Record window Formrec: the calculation record of both roads beside the zone drawn to scale.
#include "app/rec.h"

#include "app/Application.h"
#include "app/record.h"
#include "app/zonedrawing.h"
#include "facility/FacilityRoad.h"
#include "platform/WindowLayout.h"
#include "single/SingleRoad.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

TFormrec::TFormrec(Application& app)
    : Form(app.dialogs(), "Formrec", QStringLiteral("Ход расчёта"), QSize(1100, 640)), m_app(app) {
    Record = make<QPlainTextEdit>("Record");
    Record->setReadOnly(true);
    Record->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Record->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The record's value lists are aligned by blanks.
    Record->setFont(platform::fixedWidthFont());
    Record->setMinimumSize(560, 400);
    ZoneDrawing = make<zonedrawing::ZoneDrawing>("ZoneDrawing");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(Record, 3);
    layout->addWidget(ZoneDrawing, 2);

    // Every step of either road, refused or not, rebuilds the shown record once the event loop is back,
    // however many signals the step sent.
    m_rebuild = new QTimer(this);
    m_rebuild->setSingleShot(true);
    m_rebuild->setInterval(0);
    QObject::connect(m_rebuild, &QTimer::timeout, this, [this] {
        if (isVisible())
            refresh();
    });
    const auto follow = [this](auto* road, auto signal) {
        QObject::connect(road, signal, this, [this] {
            if (isVisible() && !m_rebuild->isActive())
                m_rebuild->start();
        });
    };
    SingleRoad* single = &m_app.singleRoad();
    for (auto signal : {&SingleRoad::stepLogged, &SingleRoad::stabilityClassDecided, &SingleRoad::depthShown,
                        &SingleRoad::actualAreaShown, &SingleRoad::possibleAreaShown,
                        &SingleRoad::approachShown, &SingleRoad::durationShown, &SingleRoad::lossesShown})
        follow(single, signal);
    follow(single, &SingleRoad::equivalentShown);
    follow(single, &SingleRoad::staleChanged);
    FacilityRoad* facility = &m_app.facilityRoad();
    for (auto signal : {&FacilityRoad::stepLogged, &FacilityRoad::depthShown, &FacilityRoad::actualAreaShown,
                        &FacilityRoad::possibleAreaShown, &FacilityRoad::lossesShown})
        follow(facility, signal);
    follow(facility, &FacilityRoad::entryAdded);
    follow(facility, &FacilityRoad::entryRemoved);
    follow(facility, &FacilityRoad::staleChanged);
}

void TFormrec::showEvent(QShowEvent* event) {
    refresh();
    Form::showEvent(event);
}

void TFormrec::refresh() {
    m_rebuild->stop();
    const record::Record text = record::calculationRecord(m_app.singleRoad(), m_app.facilityRoad());
    const int scroll = Record->verticalScrollBar() ? Record->verticalScrollBar()->value() : 0;
    Record->setPlainText(record::toText(text));
    Record->verticalScrollBar()->setValue(scroll);
    ZoneDrawing->setPictures(record::zonePictures(m_app.singleRoad(), m_app.facilityRoad()));
}
