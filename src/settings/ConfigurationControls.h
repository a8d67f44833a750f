#pragma once
// The main dialog's side of loading and saving a configuration: the steps that show values in controls
// and take them back. The window implements it with its controls; HeadlessControls is the same behaviour
// without a window (command line, tests). Texts are Windows-1252.

#include <optional>
#include <string>
#include <string_view>

#include "settings/MapConfiguration.h"

namespace pinforge {

class ConfigurationControls {
public:
    virtual ~ConfigurationControls() = default;

    // Loading, once the page settings are read: every page setting of the exchange into its control.
    virtual void showPageSettings(const MapConfiguration& config) = 0;
    // Loading, on the first load of a configuration: the IFrame file field, now the sample IFrame page.
    virtual void showIframeTemplate(std::string_view path) = 0;
    // Loading: rebuild the language list and select the entry whose code equals `code` exactly;
    // without a match the empty entry stays selected.
    virtual void showLanguage(std::string_view code) = 0;
    // Loading, last: check the radio buttons of MAPTYPE (0..3) and SCALE_CTRL_TYPE (0..2); a value outside
    // its range checks none.
    virtual void showRadioButtons(int mapType, int scaleCtrlType) = 0;

    // Saving, first: take the exchange's values back into `config`, in the exchange order. A failing width
    // or height shows its message; that field and every field after it keep their values. False then.
    virtual bool takePageSettings(MapConfiguration& config) = 0;
    // Saving: the checked radio button's value, or none when no button of the group is checked.
    virtual std::optional<int> checkedMapType() const = 0;
    virtual std::optional<int> checkedScaleCtrlType() const = 0;
    // Saving: the code of the selected language entry ("" for the empty entry), or none when no
    // entry is selected.
    virtual std::optional<std::string> selectedLanguageCode() const = 0;
};

}  // namespace pinforge
