// The fixture of the chooser tests: a main frame with one chooser window made by its
// template and prepared as a standing window, over a small list of names in a
// temporary folder, and a requester that records what it is told.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/mdi_frame_wnd.h"
#include "refdb/choose_doc.h"
#include "refdb/choose_view.h"
#include "refdb/name_list.h"
#include "resources/command_ids.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace chimelog::test {

class RecordingRequester : public ChooserClient {
public:
    void OnChosen(ItemKey key) override {
        Answers.push_back(key);
        if (Then) Then(key);
    }
    std::vector<ItemKey> Answers;
    std::function<void(ItemKey)> Then;  // runs after the answer is recorded
};

class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_main = m_app.SetMainWnd(std::make_unique<fw::MDIFrameWnd>());
        m_main->LoadFrame(IDR_MAINFRAME);
        m_template = m_app.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            IDR_CHOOSEDOC, "", [this] { return std::make_unique<CChooseDoc>(m_choosers); },
            [] { return std::make_unique<CChooseView>(); }));
        m_chooser = static_cast<CChooseDoc*>(m_template->OpenDocumentFile("", false));
        m_chooser->PrepareStanding();
        m_list = std::make_unique<NameList>("names", m_folder.Path() + "/");
        m_list->Open();
    }
    void TearDown() override {
        m_app.CloseAllDocuments();
        m_list.reset();
    }

    // Adds the names in order; their keys are 1, 2, ...
    void Add(std::initializer_list<const char*> names) {
        for (const char* name : names) m_list->Add(name);
    }
    void Open(const std::string& text, ChooserClient* requester = nullptr, const std::string& name = "Name") {
        m_chooser->OpenChooser(*m_list, text, requester, name);
    }
    // Runs a command on the chooser window as its menu would.
    void Command(int id) { ASSERT_TRUE(m_chooser->GetFirstView()->OnCmdMsg({id})) << "command " << id; }
    fw::FrameWnd& Frame() { return *m_chooser->GetChooserFrame(); }
    std::string CurrentName() {
        NameItem* item = m_list->Item(m_chooser->m_nCurrent);
        return item ? item->Name : "";
    }
    fw::test::RecordingCanvas Paint() { return m_platform.Paint(*m_chooser->GetFirstView()); }

    fw::test::ScriptedPlatform m_platform;
    fw::test::TempFolder m_folder;
    ChooserRegistry m_choosers;  // outlives the chooser windows of the app
    fw::App m_app{"Chimelog"};
    fw::MDIFrameWnd* m_main = nullptr;
    fw::DocTemplate* m_template = nullptr;
    CChooseDoc* m_chooser = nullptr;
    std::unique_ptr<NameList> m_list;
};

}  // namespace chimelog::test
