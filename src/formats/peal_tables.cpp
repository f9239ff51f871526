/*
 * Turns one peal into CSV rows for three tables: the peal itself, its ringers and its notes. Each
 * form that returns a string starts an empty one and hands it to its Append form, which adds to
 * the caller's text and leaves what stands there alone. The peal's number opens every row, so rows
 * of the three tables can be joined on it.
 */
#include "formats/peal_tables.h"

#include "formats/peal_refs.h"
#include "text/csv_field.h"
#include "text/date_text.h"

namespace chimelog {

namespace {

constexpr const char* kRowEnd = "\r\n";

}  // namespace

std::string PealTableRow(const CPeal& peal) {
    std::string row;
    AppendPealTableRow(row, peal);
    return row;
}

void AppendPealTableRow(std::string& row, const CPeal& peal) {
    AppendDecimal(row, peal.m_nNumber);
    // Columns follow the order of kPealTableHeader; the comma goes before each value, so no row
    // ends in one.
    for (std::int64_t value :
         {std::int64_t{peal.m_nRWPage}, std::int64_t{peal.m_nAssociation}, std::int64_t{peal.m_nTower}}) {
        row += ',';
        AppendDecimal(row, value);
    }
    row += ',';
    AppendDateSlashText(row, peal.m_date);
    for (std::int64_t value :
         {std::int64_t{peal.m_nDaySeq}, std::int64_t{peal.m_nTime}, std::int64_t{peal.m_nTenor},
          std::int64_t{peal.m_nChanges}, std::int64_t{peal.m_nMethod}, std::int64_t{peal.m_nComposer},
          std::int64_t{peal.m_nArranger}, std::int64_t{peal.m_nComposition},
          std::int64_t{peal.m_nConductor}}) {
        row += ',';
        AppendDecimal(row, value);
    }
    row += peal.m_bHand ? ",\"H\"" : ",\"T\"";
    row += kRowEnd;
}

std::string RingerTableRows(const CPeal& peal) {
    std::string rows;
    AppendRingerTableRows(rows, peal);
    return rows;
}

void AppendRingerTableRows(std::string& rows, const CPeal& peal) {
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i) {
        AppendDecimal(rows, peal.m_nNumber);
        rows += ',';
        AppendDecimal(rows, static_cast<std::int64_t>(i + 1));
        rows += ',';
        // A place with key 0 still gets its row, which keeps the numbering of the ringers after
        // it.
        AppendDecimal(rows, peal.m_ringers[i]);
        rows += kRowEnd;
    }
}

std::string ExtrasTableRows(const CPeal& peal) {
    std::string rows;
    AppendExtrasTableRows(rows, peal);
    return rows;
}

void AppendExtrasTableRows(std::string& rows, const CPeal& peal) {
    for (int kind = 0; kind < kPealTextKinds; ++kind) {
        const auto& texts = peal.m_texts[static_cast<std::size_t>(kind)];
        for (std::size_t j = 0; j < texts.size(); ++j) {
            // The counter still moves past an empty note: "a", "", "b" give rows numbered 1 and 3.
            if (texts[j].empty()) continue;
            AppendDecimal(rows, peal.m_nNumber);
            rows += ",\"";
            rows += kExtrasTableTags[kind];
            rows += "\",";
            AppendDecimal(rows, static_cast<std::int64_t>(j + 1));
            rows += ",\"";
            rows += CsvFieldText(texts[j]);
            rows += '"';
            rows += kRowEnd;
        }
    }
}

}  // namespace chimelog
