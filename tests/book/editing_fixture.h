// The fixture of the editing, selection, global edit and command tests: a peal book with
// its window over reference lists in a fresh folder, a few entries in them, the scripted
// platform, and a chooser that records each opening and answers when the test says.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "book/chimelog_doc.h"
#include "book/chimelog_view.h"
#include "book/editing_handlers.h"
#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/mdi_frame_wnd.h"
#include "items/association.h"
#include "items/composition.h"
#include "items/county.h"
#include "items/equivalences.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "refdb/chooser_service.h"
#include "refdb/reference_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace chimelog::test {

// Answers as the real chooser does: at once with 0 for an empty text, otherwise when
// the test answers. A new opening replaces a pending one.
class AnsweringChooser : public ChooserService {
public:
    struct Request {
        std::string List;  // the list's base name
        std::string Text;
        std::string Title;  // "Select " and the list name
        ChooserClient* Requester = nullptr;
        const KeyedList* ListObject = nullptr;  // which folder's list
    };
    void OpenChooser(KeyedList& list, std::string_view text, ChooserClient* requester,
                     std::string_view listName) override {
        if (text.empty()) {
            if (requester) requester->OnChosen(0);
            return;
        }
        Requests.push_back(
            {list.BaseName(), std::string(text), "Select " + std::string(listName), requester, &list});
        m_pending = requester;
        m_bPending = true;
    }
    bool IsPending() const { return m_bPending; }
    // Choose (a key) or Cancel (0) on the pending opening.
    void Answer(ItemKey key) {
        ASSERT_TRUE(m_bPending) << "no chooser is open";
        m_bPending = false;
        if (m_pending) m_pending->OnChosen(key);
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const Request& r : Requests) titles.push_back(r.Title);
        return titles;
    }

    std::vector<Request> Requests;

private:
    ChooserClient* m_pending = nullptr;
    bool m_bPending = false;
};

struct ShownPeals : CurrentPealWindow {
    std::vector<CPeal*> peals;
    void SetPeal(CPeal* peal) override { peals.push_back(peal); }
};

inline const char* kBookStrings =
    "\nPeal\nPEAL Document\nPeal Files (*.cg*;*.qg*)\n.*g*\nPealFileType\nPeal File Type";

class BookTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterItemLists();
        Lists().Open(m_lists.Path());
        Lists().Choosers().Set(StandingChooser::Main, &chooser);
        main = app.SetMainWnd(std::make_unique<fw::MDIFrameWnd>());
        ASSERT_TRUE(main->LoadFrame(2));
        tmpl = app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            3, kBookStrings, [] { return std::make_unique<CChimelogDoc>(Lists()); },
            [] { return std::make_unique<CChimelogView>(); }));
        doc = static_cast<CChimelogDoc*>(tmpl->OpenDocumentFile(""));
        ASSERT_NE(doc, nullptr);
        doc->m_pPealDoc = &shown;
        InstallEditingHandlers(*doc, nullptr);
    }
    void TearDown() override {
        RemoveEditingHandlers(*doc, nullptr);
        Lists().Choosers().Set(StandingChooser::Main, nullptr);
        Lists().Drop();
    }

    // Puts the peal into the buffer (made when missing) as the buffer's current peal.
    CPeal& AddPeal(CPeal peal, unsigned buffer = 1) {
        while (!doc->IsBuffer(buffer)) {
            doc->m_roots.push_back(0);
            doc->m_current.push_back(0);
        }
        NodeNumber n = doc->AddNode(std::make_unique<CPeal>(std::move(peal)));
        doc->InsertNode(n, buffer);
        doc->m_current[buffer] = n;
        return *doc->PealOf(n);
    }
    bool Run(int id) { return app.DispatchCommand(id); }

    static void AddPerson(ItemKey key, const char* first, const char* initials, const char* surname) {
        Put(Persons(), MakePerson(first, initials, surname), key);
    }
    static void AddTower(ItemKey key, const char* place, std::uint16_t tenor, std::uint8_t county = 0) {
        Put(Towers(), MakeTower({.place = place, .county = county, .tenor = tenor}), key);
    }
    static void AddNamed(KeyedList& list, ItemKey key, const char* name, const char* abbrev) {
        Put(list, MakeNamed(list, name, abbrev), key);
    }
    static void AddMethod(ItemKey key, const char* name, std::uint16_t cls, std::uint8_t stage) {
        Put(Methods(), MakeMethod(name, cls, stage), key);
    }

    fw::test::TempFolder m_lists;
    fw::test::ScriptedPlatform platform;
    AnsweringChooser chooser;
    ShownPeals shown;
    fw::App app{"Chimelog"};
    fw::MDIFrameWnd* main = nullptr;
    fw::DocTemplate* tmpl = nullptr;
    CChimelogDoc* doc = nullptr;
};

}  // namespace chimelog::test
