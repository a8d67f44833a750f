#pragma once
// The library's own dialog "Datenbank importieren": the user chooses a CSV/TSV file, a spreadsheet
// (and its sheet), a map file or an SQLite database (and its table) and links the source's columns to the
// fields of the import; the links are proposed from the column names. Widgets carry object names for tests:
// sourceEdit, browseButton, tableCombo, statusLabel and link_<field name> (entry 0 "(nicht verknüpft)", then
// the columns).

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "Linking.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace vorndb {

class LinkDialog : public QDialog {
public:
    LinkDialog(const std::vector<std::string>& fieldNames, const std::vector<std::string>& fieldCaptions,
               const std::string& lastPath, const std::string& lastTable, QWidget* parent = nullptr);

    // The chosen source and links; nullopt while no source is loaded.
    std::optional<Linking> linking() const;

    // Reads the source named in sourceEdit (for an SQLite database or a spreadsheet: its list of tables
    // or sheets, then the chosen one).
    void loadSource();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void browse();
    void loadTable();
    void showColumns(std::optional<SourceTable> source, const std::string& error);
    void acceptIfLoaded();

    std::vector<std::string> m_fieldNames;
    QLineEdit* m_sourceEdit = nullptr;
    QComboBox* m_tableCombo = nullptr;
    QLabel* m_status = nullptr;
    std::vector<QComboBox*> m_linkCombos;
    std::string m_loadedPath;  // Windows-1252
    std::optional<SourceTable> m_source;
};

}  // namespace vorndb
