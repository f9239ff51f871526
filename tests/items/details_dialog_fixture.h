// The fixture of the details dialogs' tests: every list of the items and methods
// opened over a fresh temporary folder, the scripted platform that runs the dialogs,
// and, as the tower's own chooser, a double that records each question and is answered
// by the test.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "items/composition.h"
#include "refdb/chooser_service.h"
#include "refdb/reference_lists.h"
#include "support/scoped_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace chimelog::test {

class AnsweredChooser : public ChooserService {
public:
    struct Question {
        std::string List;  // the list's base name
        std::string Text;
        std::string ListName;
        bool operator==(const Question&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Question& q) {
            return out << q.List << " \"" << q.Text << "\" " << q.ListName;
        }
    };
    void OpenChooser(KeyedList& list, std::string_view text, ChooserClient* requester,
                     std::string_view listName) override {
        if (text.empty()) {
            if (requester) requester->OnChosen(0);
            return;
        }
        Questions.push_back({list.BaseName(), std::string(text), std::string(listName)});
        m_requester = requester;
    }
    // Answers the question last asked.
    void Answer(ItemKey key) {
        ASSERT_NE(m_requester, nullptr) << "no question is waiting";
        ChooserClient* requester = std::exchange(m_requester, nullptr);
        requester->OnChosen(key);
    }
    bool Waiting() const { return m_requester != nullptr; }

    std::vector<Question> Questions;

private:
    ChooserClient* m_requester = nullptr;
};

class DetailsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Lists().Choosers().Set(StandingChooser::Second, &m_chooser);
        Xref().Clear();
        m_lists.emplace(m_folder.Path());
    }
    void TearDown() override {
        m_lists.reset();
        Lists().Choosers().Set(StandingChooser::Second, nullptr);
    }
    // The script of the next run of a dialog.
    void Script(int id, fw::test::DialogScript script) { m_platform.QueueDialog(id, std::move(script)); }

    fw::test::ScriptedPlatform m_platform;
    fw::test::TempFolder m_folder;
    std::optional<ScopedLists> m_lists;  // open from SetUp to TearDown
    AnsweredChooser m_chooser;
};

}  // namespace chimelog::test
