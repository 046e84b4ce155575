// Map settings window Formmap: the map under the zone drawings.
#include "app/MapSettings.h"

#include "app/maptiles.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QUrl>

namespace {

// The attribution OpenStreetMap's own tiles ask for, offered when their server is chosen without one.
const QString osmAttribution = QStringLiteral("© участники OpenStreetMap");

} // namespace

// The fields are made, laid out and wired here but stay empty; showEvent fills them. The window
// keeps a reference to the tiles, so the MapTiles object must outlive it.
TFormmap::TFormmap(platform::Dialogs& dialogs, maptiles::MapTiles& tiles)
    : Form(dialogs, "Formmap", QStringLiteral("Подложка карты"), QSize(560, 250)), m_tiles(tiles) {
    SourceBox = make<QComboBox>("SourceBox");
    // The index of an entry is used directly as maptiles::Settings::Kind, both when showing and
    // when saving, so the entries must stand in the order of that enumeration's values.
    SourceBox->addItems(
        {QStringLiteral("Без карты"), QStringLiteral("Файл MBTiles"), QStringLiteral("Сервер тайлов (XYZ)")});
    FileEdit = make<platform::Edit>("FileEdit");
    BrowseButton = make<platform::Button>("BrowseButton", QStringLiteral("Обзор…"));
    UrlEdit = make<platform::Edit>("UrlEdit");
    UrlEdit->setPlaceholderText(QStringLiteral("https://tile.example.org/{z}/{x}/{y}.png"));
    AttributionEdit = make<platform::Edit>("AttributionEdit");
    NoteLabel = make<platform::Label>(
        "NoteLabel",
        QStringLiteral("Карта видна под зонами, когда заданы широта, долгота и направление ветра. Тайлы "
                       "сервера хранятся на диске и запрашиваются снова, когда истечёт их срок; программа "
                       "называет себя серверу."));
    NoteLabel->setWordWrap(true);
    SaveButton = make<platform::Button>("SaveButton", QStringLiteral("Сохранить"));
    CancelButton = make<platform::Button>("CancelButton", QStringLiteral("Отмена"));

    auto* layout = new QGridLayout(this);
    int row = 0;
    // Puts a caption in column 0 of the current row without moving on; the row advances with the
    // last widget placed in it. FileEdit is therefore added with a plain row, and BrowseButton
    // beside it does the row++.
    const auto labelled = [&](const char* name, const QString& caption, QWidget* field) {
        auto* label = make<platform::Label>(name, caption);
        label->setBuddy(field);
        layout->addWidget(label, row, 0);
    };
    labelled("SourceLabel", QStringLiteral("Подложка:"), SourceBox);
    layout->addWidget(SourceBox, row++, 1, 1, 2);
    labelled("FileLabel", QStringLiteral("Файл MBTiles:"), FileEdit);
    layout->addWidget(FileEdit, row, 1);
    layout->addWidget(BrowseButton, row++, 2);
    labelled("UrlLabel", QStringLiteral("Адрес сервера:"), UrlEdit);
    layout->addWidget(UrlEdit, row++, 1, 1, 2);
    labelled("AttributionLabel", QStringLiteral("Подпись карты:"), AttributionEdit);
    layout->addWidget(AttributionEdit, row++, 1, 1, 2);
    layout->addWidget(NoteLabel, row++, 0, 1, 3);
    // An empty row takes the spare height, so the fields stay together at the top and the buttons
    // at the bottom.
    layout->setRowStretch(row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons, row, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    setDefaultButton(SaveButton);

    on(SourceBox, &QComboBox::currentIndexChanged, &TFormmap::SourceBoxChange);
    on(BrowseButton, &QPushButton::clicked, &TFormmap::BrowseButtonClick);
    on(SaveButton, &QPushButton::clicked, &TFormmap::SaveButtonClick);
    on(CancelButton, &QPushButton::clicked, [this] { close(); });
}

// The fields are filled again from the kept settings at each show, so edits dropped with the
// cancel button do not come back when the window is reopened.
void TFormmap::showEvent(QShowEvent* event) {
    const maptiles::Settings& map = m_tiles.settings();
    SourceBox->setCurrentIndex(map.kind);
    FileEdit->setText(map.file);
    UrlEdit->setText(map.url);
    AttributionEdit->setText(map.attribution);
    // Setting the index signals only when it changes. If the kept kind is already the current one,
    // nothing else would bring the enabled fields into line.
    SourceBoxChange();
    Form::showEvent(event);
}

// Only the fields of the chosen source can be edited. The others keep their text, so switching
// back and forth loses nothing, and saving stores them too.
void TFormmap::SourceBoxChange() {
    const int kind = SourceBox->currentIndex();
    FileEdit->setEnabled(kind == maptiles::Settings::MbTiles);
    BrowseButton->setEnabled(kind == maptiles::Settings::MbTiles);
    UrlEdit->setEnabled(kind == maptiles::Settings::Xyz);
    AttributionEdit->setEnabled(kind == maptiles::Settings::Xyz);
}

void TFormmap::BrowseButtonClick() {
    // When no file is chosen, the path typed before stays.
    if (const auto name =
            dialogs().askOpenFileName(QStringLiteral("Карты MBTiles (*.mbtiles)"), FileEdit->text()))
        FileEdit->setText(*name);
}

// Each failed check shows its reason and returns before apply, so the window stays open with the
// input and the settings in use do not change.
void TFormmap::SaveButtonClick() {
    maptiles::Settings map;
    map.kind = static_cast<maptiles::Settings::Kind>(SourceBox->currentIndex());
    map.file = FileEdit->text().trimmed();
    map.url = UrlEdit->text().trimmed();
    map.attribution = AttributionEdit->text().trimmed();
    if (const QString why = maptiles::refusal(map); !why.isEmpty()) {
        dialogs().showError(why);
        return;
    }
    // The file is opened here only to learn whether it can be; the result is not kept.
    if (map.kind == maptiles::Settings::MbTiles && !maptiles::openMbTiles(map.file)) {
        dialogs().showError(QStringLiteral("Файл «%1» не является картой MBTiles!").arg(map.file));
        return;
    }
    if (map.kind == maptiles::Settings::Xyz && map.attribution.isEmpty() &&
        QUrl(map.url).host().endsWith(QStringLiteral("openstreetmap.org")))
        map.attribution = osmAttribution;
    m_tiles.apply(map);
    close();
}
