/*
 * Supplies the peal book's date dialog and the prompt texts of its commands. AddBookResources is
 * the entry point: it adds the dialog and then calls AddBookPrompts, which walks a constant table
 * and passes its rows to the set one by one. Both the dialog and the table are static, so they are
 * set up once and outlive the calls that use them.
 */
#include "resources/book_resources.h"

namespace chimelog {

const fw::DialogTemplate& EnterDateTemplate() {
    using fw::ControlKind;
    // The edit spans columns 1 and 2, and OK and Cancel stand below it in those same two columns.
    // kPealDateChars goes into the slot for the text limit, which is 0 for the other controls.
    static const fw::DialogTemplate dialog{
        IDD_ENTER_DATE,
        "Enter Date",
        {
            {fw::IDC_STATIC, ControlKind::StaticText, "Peal Date", 0, 0, 1, 1, 0, {}},
            {IDC_PEAL_DATE, ControlKind::Edit, "", 0, 1, 1, 2, kPealDateChars, {}},
            {IDOK, ControlKind::OkButton, "OK", 1, 1, 1, 1, 0, {}},
            {IDCANCEL, ControlKind::CancelButton, "Cancel", 1, 2, 1, 1, 0, {}},
        },
    };
    return dialog;
}

// Includes the prompts, so a caller of this function has no need to call AddBookPrompts as well;
// doing both would add the same strings twice.
void AddBookResources(ResourceSet& set) {
    set.Add(EnterDateTemplate());
    AddBookPrompts(set);
}

void AddBookPrompts(ResourceSet& set) {
    // The rows are grouped by subject (imports, export and its formats, buffers, analysis, tower
    // database), not by number, and the loop does not depend on their order. Export, Select and
    // Analyse also carry a short name after a newline; the other rows are the sentence alone.
    static const struct {
        int id;
        // Points to a string literal, which lasts for the whole run, so the table owns nothing.
        const char* text;
    } kPrompts[] = {
        {ID_IMPORT_OLD_SGML, "Import peals from an SGML file of the old layout"},
        {ID_IMPORT_NEW_SGML, "Import peals from an SGML file of the new layout"},
        {ID_IMPORT_ZELVOR, "Import peals from a Zelvor file"},
        {ID_IMPORT_QUORVIN, "Import peals from a Quorvin file"},
        {ID_IMPORT_PERFORMANCE_XML, "Import peals and quarters from a performance XML file"},
        {ID_IMPORT_CHECK_SGML, "Read an SGML file and log what an import would do, adding no peals"},
        {ID_EXPORT, "Write the current buffer's peals, or the analysis table, to a file\nExport"},
        {ID_FORMAT_LINE, "Export one line for each peal"},
        {ID_FORMAT_RW, "Export the peals as the journal prints them"},
        {ID_FORMAT_QUARTER, "Export the peals as quarter peals"},
        {ID_FORMAT_ASCY, "Export the peals as peal boards"},
        {ID_FORMAT_GUILD, "Export the peals numbered, in the journal's style without headings"},
        {ID_FORMAT_HTML, "Export the peals as a web page"},
        {ID_FORMAT_SGML_SHORT, "Export the peals as SGML with the names only"},
        {ID_FORMAT_SGML_MAIN, "Export the peals as SGML with their main details"},
        {ID_FORMAT_SGML_KEYS, "Export the peals as SGML with their list keys"},
        {ID_FORMAT_PEAL_TABLE, "Export a table of the peals"},
        {ID_FORMAT_RINGER_TABLE, "Export a table of the ringers of each peal"},
        {ID_FORMAT_EXTRAS_TABLE, "Export a table of the peals' notes"},
        {ID_FORMAT_PERFORMANCE_XML, "Export the peals as performance XML"},
        {ID_SELECT, "Select peals into a new buffer\nSelect"},
        {ID_GLOBAL_EDIT, "Put one list entry in place of another in the peals"},
        {ID_TRANSFER, "Move the current peal to the next buffer"},
        {ID_BUFFER_SWAP, "Swap the current buffer with the next one"},
        {ID_BUFFER_ROTATE, "Move the main list behind the other buffers"},
        {ID_BUFFER_COMBINE, "Put the peals of the next buffer into the main list"},
        {ID_BUFFER_CLEAR, "Destroy the peals of the current buffer"},
        {ID_BUFFER_ALL, "Put the peals of every buffer back into the main list"},
        {ID_BUFFER_UNDELETE, "Make the deleted peals the first buffer"},
        {ID_ANALYSE, "Count the peals of the current buffer\nAnalyse"},
        {ID_STEEPLEX_IMPORT, "Read the Steeplex tower database"},
        {ID_STEEPLEX_COLLATE, "Match the towers with the towers of the Steeplex database"},
    };
    // Takes its length from the table, so a new prompt needs only a new row above.
    for (const auto& prompt : kPrompts) set.AddString(prompt.id, prompt.text);
}

}  // namespace chimelog
