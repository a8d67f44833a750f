#pragma once
// The main dialog's controls without a window, for the command line and the tests: it holds what each
// control would show and takes the values back exactly as the window's controls do. A language code
// counts only if it is one of the language list's codes, a zoom outside the zoom list is none (-1), a
// check value other than 0, 1 or 2 is unchecked (0), and width and height are validated (0..32000) with
// the window's messages through the Desktop, stopping at the failing field.

#include <optional>
#include <string>

#include "platform/Desktop.h"
#include "settings/ConfigurationControls.h"

namespace pinforge {

class HeadlessControls : public ConfigurationControls {
public:
    // What the controls hold. Between showing and taking back, a caller may change it as a user would.
    struct State {
        MapConfiguration fields;  // the exchanged fields; WIDTH and HEIGHT are taken from the texts
        std::string widthText;
        std::string heightText;
        std::optional<std::string> languageCode;  // the selected entry's code; none: nothing selected
        std::optional<int> mapType;               // the checked radio button, if any
        std::optional<int> scaleCtrlType;
    };

    // Requires: desktop outlives the controls.
    explicit HeadlessControls(Desktop& desktop) : m_desktop(desktop) {}

    void showPageSettings(const MapConfiguration& config) override;
    void showIframeTemplate(std::string_view path) override;
    void showLanguage(std::string_view code) override;
    void showRadioButtons(int mapType, int scaleCtrlType) override;

    bool takePageSettings(MapConfiguration& config) override;
    std::optional<int> checkedMapType() const override { return m_state.mapType; }
    std::optional<int> checkedScaleCtrlType() const override { return m_state.scaleCtrlType; }
    std::optional<std::string> selectedLanguageCode() const override { return m_state.languageCode; }

    State& state() { return m_state; }
    const State& state() const { return m_state; }

private:
    Desktop& m_desktop;
    State m_state;
};

}  // namespace pinforge
