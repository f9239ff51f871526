// The fixture of the application tests: the program started through InitInstance
// over a fresh data directory, on the scripted platform.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/anal_doc.h"
#include "app/chimelog_app.h"
#include "app/program_lists.h"
#include "book/chimelog_doc.h"
#include "book/chimelog_view.h"
#include "book/peal_doc.h"
#include "framework/archive.h"
#include "framework/doc_template.h"
#include "framework/file.h"
#include "framework/mdi_child_wnd.h"
#include "framework/mdi_frame_wnd.h"
#include "items/composition.h"
#include "peals/peal.h"
#include "refdb/choose_doc.h"
#include "refdb/reference_lists.h"
#include "resources/command_ids.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"
#include "text/date.h"

namespace chimelog::test {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { Xref().Clear(); }
    void TearDown() override { m_app.reset(); }

    // Starts the program with a command line.
    void Start(const std::string& commandLine = "") {
        m_app = std::make_unique<CChimelogApp>();
        m_app->m_strDataDir = m_data.Path();
        m_app->m_strCommandLine = commandLine;
        ASSERT_TRUE(m_app->InitInstance());
    }
    // A peal file of count peals rung on successive days of March 1997.
    std::string WriteBook(const std::string& name, int count) {
        std::string path = m_files.File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        fw::File f(path, fw::File::modeWrite | fw::File::modeCreate);
        fw::Archive ar(f, fw::Archive::store);
        for (int i = 0; i < count; ++i) {
            CPeal p;
            p.m_date = MakeDate(static_cast<std::uint8_t>(1 + i), 3, 1997);
            p.m_nChanges = 5000 + i;
            p.m_nNumber = static_cast<std::uint32_t>(i + 1);
            p.Exchange(ar, false);
        }
        ar.Close();
        return path;
    }

    CChimelogDoc& Book() { return *m_app->m_pDoc; }
    fw::MDIFrameWnd& Main() { return *m_app->GetMainWnd(); }
    static fw::MDIChildWnd& FrameOf(fw::Document* doc) {
        return static_cast<fw::MDIChildWnd&>(*doc->GetFrames().at(0));
    }
    // Every document of the program, in the order of the templates.
    std::vector<fw::Document*> Documents() {
        std::vector<fw::Document*> docs;
        for (fw::DocTemplate* t : m_app->GetDocTemplates())
            for (fw::Document* d : t->GetDocuments()) docs.push_back(d);
        return docs;
    }
    std::vector<std::string> VisibleWindows() {
        std::vector<std::string> titles;
        for (fw::Document* d : Documents())
            for (fw::FrameWnd* f : d->GetFrames())
                if (f->IsVisible()) titles.push_back(f->GetWindowText());
        return titles;
    }

    fw::test::ScriptedPlatform m_platform;
    fw::test::TempFolder m_data;
    fw::test::TempFolder m_files;
    std::unique_ptr<CChimelogApp> m_app;
};

}  // namespace chimelog::test
