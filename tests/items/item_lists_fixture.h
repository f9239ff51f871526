// The fixture of the reference-item tests: every list of the items and methods
// opened over a fresh temporary folder, a platform that records its messages and
// answers file dialogs from a script, and a chooser that records what it is asked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "framework/platform.h"
#include "items/composition.h"
#include "refdb/chooser_service.h"
#include "refdb/reference_lists.h"
#include "support/recording_platform.h"
#include "support/scoped_lists.h"
#include "support/temp_folder.h"

namespace chimelog::test {

using fw::test::RecordingPlatform;

class RecordingChooser : public ChooserService {
public:
    struct Request {
        std::string List;  // the list's base name
        std::string Text;
        ChooserClient* Requester;
        std::string ListName;
    };
    void OpenChooser(KeyedList& list, std::string_view text, ChooserClient* requester,
                     std::string_view listName) override {
        Requests.push_back({list.BaseName(), std::string(text), requester, std::string(listName)});
    }
    std::vector<Request> Requests;
};

class ItemListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::SetPlatform(&m_platform);
        Lists().Choosers().Set(StandingChooser::Main, &m_chooser);
        Xref().Clear();
        m_lists.emplace(m_folder.Path());
    }
    void TearDown() override {
        m_lists.reset();
        Lists().Choosers().Set(StandingChooser::Main, nullptr);
        fw::SetPlatform(nullptr);
    }
    // Flushes every list and opens them again from their files: entries are read
    // back from their records.
    void Reopen() { m_lists->Reopen(); }
    // The keys along the next links from the first entry.
    static std::vector<ItemKey> KeysInOrder(KeyedList& list) {
        std::vector<ItemKey> keys;
        for (ItemKey k = list.NextKey(0, 1); k != 0 && keys.size() < 100000; k = list.NextKey(k, 1))
            keys.push_back(k);
        return keys;
    }

    fw::test::TempFolder m_folder;
    std::optional<ScopedLists> m_lists;  // open from SetUp to TearDown
    RecordingPlatform m_platform;
    RecordingChooser m_chooser;
};

}  // namespace chimelog::test
