// Peals as performance XML, the online archive's schema: one <performance> read into
// a peal through the lists' find-or-create rules, and a peal written as one.
//
// What the schema has no element for (the day sequence number, the RW page, sources,
// corrections, validity notes, the arranger, a conductor who does not ring, a ringer's
// title and suffix, the peal's own prefix and suffix, the method's parts) is written
// as elements and attributes of the "cl:" prefix, declared on the root, so that a file
// this program wrote reads back into the same peals. Elements the reader does not
// know go to the Extras as "xml:" and the element written on one line; only those
// Extras are written back as elements.
#pragma once

#include <ostream>
#include <string>

#include "formats/import_run.h"
#include "formats/xml_reader.h"
#include "peals/peal.h"

namespace chimelog {

// The Extras that hold an element of the file, and the Source note of the archive's id.
constexpr const char* kXmlExtraPrefix = "xml:";
constexpr const char* kPerformanceIdSource = "BB ";

// The id the peal keeps ("P123456" from the Source note "BB 123456"); empty for none.
std::string PerformanceIdOf(const CPeal& peal);

// Minutes of a duration as typed: "3h 16", "2h57m", "45 mins", "3 h", "3:16", "178".
std::uint16_t ParseDuration(std::string_view text);

// Reads the performance into a fresh peal, its names becoming keys of the run's lists. The log gets the
// peal's date and a space, then what the find-or-create rules report; createdPersons gets each person the
// import made.
void ReadPerformance(ImportRun& run, const XmlElement& performance, std::ostream* log, CPeal& peal,
                     std::vector<ItemKey>* createdPersons = nullptr);

// What a file begins and ends with, and one peal's <performance> element and its line end.
std::string PerformanceXmlHeader();
std::string PerformanceXmlFooter();
std::string PerformanceXmlText(const ReferenceLists& lists, const CPeal& peal);

}  // namespace chimelog
