#pragma once
// The marker editor "Markierungspunkte, Koordinaten festlegen:" ("Koordinaten verwalten...."): edits the
// markers and the page-wide marker options of the current configuration. Every edit of a marker goes
// straight into the list; the three marker options are taken over only on "OK". The rules live in
// MarkerEditing; this class binds the form's controls to it and moves values between the controls and
// the working fields, in the transfer order, with the number rules and their German messages.
//
// Creating the editor binds the record database library and opens the country indexes (each once per
// run, retried while they fail); both stay with the Application after the editor is gone. While the
// editor is open, the window program's messages stand over it; afterwards over its parent again.

#include <QDialog>

#include <memory>
#include <string>

#include "dialogs/Application.h"
#include "markers/MarkerEditing.h"
#include "markers/NumberField.h"
#include "places/CitySuggestions.h"
#include "settings/ConfigurationModel.h"

class QLineEdit;

namespace Ui {
class MarkerDialog;
}

namespace pinforge {

class MarkerCaptionModel;

class MarkerDialog : public QDialog, private MarkerEditorView {
    Q_OBJECT
public:
    // The address "Koordinate ermitteln..." opens: a map on which any place shows its coordinate.
    static constexpr std::string_view kCoordinateSearchUrl = "https://www.openstreetmap.org/";
    // The help topic of "&Hilfe".
    static constexpr int kHelpContext = 1500;

    // `app` and `current` must outlive the dialog.
    MarkerDialog(Application& app, CurrentConfiguration& current, QWidget* parent = nullptr);
    ~MarkerDialog() override;

    // "OK": takes the values from the controls and, when every number is valid, stores the three marker
    // options into the configuration and closes the dialog.
    void accept() override;

private:
    // MarkerEditorView
    bool readControls(MarkerWorkingFields& fields) override;
    void writeControls(const MarkerWorkingFields& fields) override;
    void selectionListChanged(const SelectionListChange& change) override;

    void connectControls();
    void fillSymbolList();
    void suggestCities();
    void insertSuggestion();
    void importFromDatabase();
    // Shows a number field's message, then puts the focus on the field with its whole text selected
    // (or, when the text is only the start of a number, the cursor at its end). False.
    bool rejectField(QLineEdit* field, std::string_view message, NumberKind kind);

    Application& m_app;
    CurrentConfiguration& m_current;
    std::unique_ptr<Ui::MarkerDialog> m_ui;
    std::unique_ptr<MarkerEditing> m_editing;
    MarkerCaptionModel* m_captionModel = nullptr;
    CitySuggestionList m_suggestions;
    bool m_showingSelection = false;  // the selection list is being set to MarkerEditing's selection

    // The working fields of the controls without a change handler: what the last transfer read.
    MarkerOptions m_options;
    std::string m_cityText;
};

}  // namespace pinforge
