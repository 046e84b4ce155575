// Map settings window Formmap: the map under the zone drawings, none, an MBTiles file or an XYZ tile
// server, kept in the settings.
#pragma once

#include "platform/Form.h"

class QComboBox;

namespace maptiles {
class MapTiles;
}

namespace platform {
class Button;
class Edit;
class Label;
} // namespace platform

class TFormmap : public platform::Form {
public:
    TFormmap(platform::Dialogs& dialogs, maptiles::MapTiles& tiles);

protected:
    // Shows the settings as they are kept.
    void showEvent(QShowEvent* event) override;

private:
    void SourceBoxChange();
    void BrowseButtonClick();
    void SaveButtonClick();

    maptiles::MapTiles& m_tiles;
    QComboBox* SourceBox;
    platform::Edit* FileEdit;
    platform::Button* BrowseButton;
    platform::Edit* UrlEdit;
    platform::Edit* AttributionEdit;
    platform::Label* NoteLabel;
    platform::Button* SaveButton;
    platform::Button* CancelButton;
};
