#include "address/AddressBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/Program.h"
#include "core/frmDummy.h"
#include "core/frmMain.h"
#include "core/frmSplash.h"
#include "fakes/FakeDesktop.h"
#include "menus/frmMenu.h"
#include "platform/Failure.h"
#include "platform/Text.h"

namespace {

constexpr int Left = 37, Control = 17;

class AddressBarTest : public testing::Test {
 protected:
  void StartWith(const std::string& autocomplete) {
    folder.Write("autocomplete.dat", autocomplete);
    program.Start();
    desktop.log.clear();
  }

  FakeComboBox& Combo1() { return dynamic_cast<FakeComboBox&>(*program.main().address.Combo1); }
  FakeBrowser& Page(int tab = 0) { return dynamic_cast<FakeBrowser&>(program.main().tabs.WebBrowser1(tab)); }

  void Type(const std::string& text) {
    Combo1().SetText(text);
    Combo1().Select(static_cast<long>(text.size()), 0);
    Combo1().Change();
    Combo1().KeyUp('A');
  }

  // The field as the user sees it, with the selection in brackets.
  std::string Shown() {
    const auto start = static_cast<size_t>(Combo1().start), length = static_cast<size_t>(Combo1().length);
    const std::string rest = Text::Behind(Combo1().text, start);
    return Text::Left(Combo1().text, start) + "[" + Text::Left(rest, length) + "]" +
           Text::Behind(rest, length);
  }

  std::string Completed(const std::string& typed) {
    Type(typed);
    return Shown();
  }

  std::vector<std::string> Listed() {
    std::vector<std::string> items;
    for (size_t i = 0; i < Combo1().ListCount(); ++i) items.push_back(Combo1().List(i));
    return items;
  }

  ProgramFolder folder;
  FakeDesktop desktop{folder.path};
  Program program{desktop};
};

TEST_F(AddressBarTest, CompletesWithTheFirstItemThatFits) {
  StartWith(
      "HTTP://Example.test/Path\r\nfile:///home/notes\r\nftp://mirror.test\r\nhttp://maps.test\r\n"
      "https://secure.test\r\nmaps.test/old\r\n");
  EXPECT_EQ(Completed("eXam"), "HTTP://Exam[ple.test/Path]");
  EXPECT_EQ(Completed("http://exa"), "HTTP://Exa[mple.test/Path]");
  EXPECT_EQ(Completed("HOME"), "file:///home[/notes]");
  EXPECT_EQ(Completed("ftp"), "ftp[://mirror.test]");
  // Only the two schemes may be left out.
  EXPECT_EQ(Completed("mirror"), "mirror[]");
  EXPECT_EQ(Completed("secure"), "secure[]");
  // The order of the list decides, not the better fit.
  EXPECT_EQ(Completed("ma"), "http://ma[ps.test]");
  EXPECT_EQ(Completed("maps.test/"), "maps.test/[old]");
  EXPECT_EQ(Completed("h"), "file:///h[ome/notes]");
  // A whole item, and more than one.
  EXPECT_EQ(Completed("MAPS.test"), "http://maps.test[]");
  EXPECT_EQ(Completed("ftp://mirror.test/"), "ftp://mirror.test/[]");
}

TEST_F(AddressBarTest, CountsCharacters) {
  StartWith("http://über.test/straße\r\nñandú.test\r\n");
  EXPECT_EQ(Completed("ÜB"), "http://üb[er.test/straße]");
  EXPECT_EQ(Combo1().start, 9);
  EXPECT_EQ(Combo1().length, 14);
  EXPECT_EQ(Completed("ÑANDÚ"), "ñandú[.test]");
}

TEST_F(AddressBarTest, CompletesOnEveryKeyButTheExcludedOnes) {
  StartWith("http://example.test\r\n");
  for (const int key : {13, 8, 16, 12, 46}) {
    Combo1().SetText("exa");
    Combo1().KeyUp(key);
    EXPECT_EQ(Combo1().text, "exa") << key;
  }
  for (const int key : {Left, Control}) {
    Combo1().SetText("");
    Combo1().KeyUp(key);
    EXPECT_EQ(Shown(), "http://[example.test]") << key;
  }
  // Typing on replaces the proposed end, and the prefix that came along now counts.
  Type("e");
  Combo1().Type("x", 'X');
  EXPECT_EQ(Shown(), "http://ex[ample.test]");
  Combo1().Type("o", 'O');
  EXPECT_EQ(Shown(), "http://exo[]");
  program.preferences.AutoCompleteOff = 1;
  EXPECT_EQ(Completed("exa"), "exa[]");
  program.preferences.AutoCompleteOff = 2;
  EXPECT_EQ(Completed("exa"), "http://exa[mple.test]");
}

TEST_F(AddressBarTest, EnterAddsWhatIsNewAndGoesThere) {
  StartWith("b.test\r\nÉtage.test\r\n");
  program.preferences.AutoCompleteOff = 1;
  for (const char* address : {"a.test", "B.TEST", "éTAGE.test", "", "  a.test"}) {
    Combo1().SetText(address);
    Combo1().PressEnter();
    // The page gets the keyboard.
    EXPECT_EQ(desktop.keyboard, &program.main().tabs.WebBrowser1(0));
    EXPECT_EQ(desktop.log.back(), std::string("Navigate ") + address);
  }
  EXPECT_EQ(Listed(), (std::vector<std::string>{"  a.test", "a.test", "b.test", "Étage.test"}));
  for (const int key : {65, 9, 27}) Combo1().KeyPress(key);
  EXPECT_EQ(desktop.log.size(), 5U);
}

TEST_F(AddressBarTest, TheFieldBelongsToTheTypist) {
  StartWith("");
  AddressBar& address = program.main().address;
  Page().url = "http://first.test/";
  address.SetAddressText();
  Combo1().Select(0, 99);
  Page().url = "http://second.test/";
  address.SetAddressText();
  EXPECT_EQ(Shown(), "[http://second.test/]") << "a selection of the whole stays one";
  Type("new");
  Page().url = "http://third.test/";
  address.SetAddressText();
  EXPECT_EQ(Shown(), "new[]");
  Combo1().Type("er", 'R');
  EXPECT_EQ(Shown(), "newer[]");
  Combo1().LostFocus();
  EXPECT_EQ(Combo1().text, "http://third.test/");
  Type("given up");
  Combo1().KeyPress(27);
  EXPECT_EQ(Shown(), "[http://third.test/]");
  // A tab that comes up by itself leaves the typist alone; the user's own choice of another doesn't.
  Combo1().SetFocus();
  Type("typed on");
  program.main().tabs.AddTab("about:blank");
  EXPECT_EQ(Combo1().text, "typed on");
  EXPECT_EQ(desktop.keyboard, &Combo1());
  program.main().tabs.picTab(0).Click();
  EXPECT_EQ(Shown(), "[]http://third.test/");
  EXPECT_FALSE(address.Typing());
  EXPECT_EQ(desktop.keyboard, &program.main().tabs.WebBrowser1(0));
}

TEST_F(AddressBarTest, ANewTabAsksForAnAddress) {
  program.Start();
  Type("typed for the old tab");
  program.main().toolbar.ClickBar("New Tab");
  EXPECT_EQ(desktop.keyboard, &Combo1());
  auto& page = static_cast<FakeBrowser&>(program.main().tabs.WebBrowser1(1));
  for (const char* address : {"http://new.test/", "http://new.test/moved"}) {
    page.url = address;
    page.TitleChange();
    EXPECT_EQ(Shown(), "[" + std::string(address) + "]");
  }
  // Where nothing is new the caret stays.
  Combo1().Select(4, 0);
  page.TitleChange();
  EXPECT_EQ(Combo1().start, 4);
  Type("x");
  page.url = "http://new.test/again";
  page.TitleChange();
  EXPECT_EQ(Combo1().text, "x");
}

TEST_F(AddressBarTest, CaretKeysMoveAndDontComplete) {
  StartWith("http://example.test\r\n");
  for (const int key : {35, 36, 37, 39}) {
    Combo1().SetText("exa");
    Combo1().KeyUp(key);
    EXPECT_EQ(Combo1().text, "exa") << key;
    Combo1().SetText("");
    Combo1().KeyUp(key);
    EXPECT_EQ(Combo1().text, "http://example.test") << key;
  }
}

TEST_F(AddressBarTest, KeepsNoPassword) {
  StartWith("");
  Type("http://me:secret@a.test/");
  Combo1().KeyPress(13);
  EXPECT_EQ(Page().url, "http://me:secret@a.test/");
  EXPECT_EQ(Listed(), std::vector<std::string>{"http://a.test/"});
}

TEST_F(AddressBarTest, AChoiceStartsTheLoadOfTheTabOnShow) {
  StartWith("b.test\r\na.test\r\n");
  frmMain& main = program.main();
  main.tabs.AddTab("c.test");
  main.tabs.Timer1(1).Enabled = false;
  main.events.ShowIdle();
  Combo1().Choose(1);
  EXPECT_EQ(Page(1).url, "b.test");
  EXPECT_TRUE(main.tabs.Timer1(1).Enabled);
  EXPECT_NE(Page(0).url, "b.test");
  EXPECT_EQ(main.frame.Picture3.Picture(), main.skin.PicStore(0).Picture());
}

TEST_F(AddressBarTest, ShowsWhereTheTabOnShowIs) {
  StartWith("");
  const auto shown = [this](const std::string& url) {
    Page().url = url;
    program.main().address.SetAddressText();
    return Combo1().text;
  };
  Page().title = "Title";
  EXPECT_EQ(shown("file:///a%20b%20c%2f"), "file:///a b c%2f");
  EXPECT_EQ(program.main().tabs.picTab(0).ToolTipText(), "Title (file:///a b c%2f)");
  EXPECT_EQ(shown("Res://error/page#file:///gone#top"), "file:///gone#top");
  // Nothing that isn't a site's page is shown as one.
  EXPECT_EQ(shown("res://x#https://www.bank.test/"), "res://x#https://www.bank.test/");
  EXPECT_EQ(shown("http://a.test/x%20y"), "http://a.test/x%20y");
  EXPECT_EQ(shown("reseller.test/#"), "");
  EXPECT_EQ(shown("reseller.test"), "reseller.test");
  EXPECT_EQ(shown("re#s"), "re#s");
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(std::none_of(desktop.log.begin(), desktop.log.end(),
                           [](const std::string& line) { return line.starts_with("Navigate"); }));
}

TEST_F(AddressBarTest, TheMarkIsOfThePageWhoseAddressIsShown) {
  StartWith("");
  using Mark = std::pair<Safety, bool>;
  Page().url = "https://bank.test/";
  Page().safety = Safety::Secure;
  Page().TitleChange();
  EXPECT_EQ(Combo1().mark, Mark(Safety::Secure, false));
  Type("evil");
  EXPECT_EQ(Combo1().mark, Mark(Safety::Unknown, false)) << "what is typed is nobody's address";
  Page().TitleChange();
  EXPECT_EQ(Combo1().mark, Mark(Safety::Unknown, false));
  Combo1().LostFocus();
  EXPECT_EQ(Combo1().mark, Mark(Safety::Secure, false));
  Combo1().PressEnter();
  EXPECT_EQ(Combo1().mark, Mark(Safety::Unknown, false)) << "what is wished for hasn't come";
  Page().safety = Safety::NotSecure;
  Page().outside_sandbox = true;
  Page().DocumentComplete();
  EXPECT_EQ(Combo1().mark, Mark(Safety::NotSecure, true));
  program.main().tabs.AddTab("other.test");
  EXPECT_EQ(Combo1().mark, Mark(Safety::Unknown, false)) << "of the tab on show";
  Combo1().MarkPress();
  EXPECT_EQ(desktop.log.back(), "ShowProperties");
}

TEST_F(AddressBarTest, ShowsTheAddressOfATabWithoutItsButton) {
  StartWith("");
  TabSet& tabs = program.main().tabs;
  tabs.AddTab("one.test");
  tabs.AddTab("two.test");
  Page(2).OnQuit();
  Page(2).url = "three.test";
  EXPECT_THROW(program.main().address.SetAddressText(), Failure);
  EXPECT_EQ(Combo1().text, "three.test");
  Page(2).url = "four.test";
  EXPECT_NO_THROW(Page(2).DocumentComplete());
  EXPECT_EQ(Combo1().text, "four.test");
  Page(2).dead = true;
  EXPECT_THROW(program.main().address.SetAddressText(), Failure);
  EXPECT_EQ(Combo1().text, "four.test");
}

TEST_F(AddressBarTest, SavesAtTheEndAndLoadsWithThePreferences) {
  StartWith("b.test\r\n\r\nB.test\nlast.test");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"", "b.test", "B.test", "last.test"}));
  Combo1().SetText("c.test");
  Combo1().PressEnter();
  EXPECT_THROW(program.dummy.Unload(), ProcessEnded);
  EXPECT_EQ(folder.Read("autocomplete.dat"), "\r\nb.test\r\nB.test\r\nc.test\r\nlast.test\r\n");
  // What wasn't saved is gone with the next load of the preferences.
  program.main().address.AddItem("unsaved.test");
  folder.Write("autocomplete.dat", "");
  program.preferences.LoadIni(program);
  EXPECT_TRUE(Listed().empty());
  program.main().address.SaveComplete();
  EXPECT_EQ(folder.Read("autocomplete.dat"), "");
  std::filesystem::remove(folder.path + "/autocomplete.dat");
  EXPECT_NO_THROW(program.preferences.LoadIni(program));
}

TEST_F(AddressBarTest, TakesAnyFileAsLines) {
  const std::string nul("\0\x80\xFF\r\x01", 5), huge(1024 * 1024, 'x');
  const std::string lines = nul + "\r\n" + huge + "\r\n\xC3\r\n\xF0\x9F\r\n";
  StartWith(lines + huge.substr(1));
  EXPECT_EQ(Combo1().ListCount(), 5U);
  for (const char* typed : {"", "x", "\xC3", "\xF0\x9F"}) Type(typed);
  Type(huge.substr(0, 70000));
  EXPECT_EQ(Combo1().length, static_cast<long>(huge.size() - 1 - 70000));
  program.main().address.SaveComplete();
  const std::string saved = folder.Read("autocomplete.dat");
  EXPECT_EQ(saved.size(), lines.size() + huge.size() + 1);
  program.preferences.LoadIni(program);
  program.main().address.SaveComplete();
  EXPECT_EQ(folder.Read("autocomplete.dat"), saved);
}

TEST_F(AddressBarTest, AFailingWriteCostsNothingOfTheOldFile) {
  StartWith("old.test\r\n");
  program.main().address.AddItem("new.test");
  program.slot.Open(folder.path + "/browser.ini", FileSlot::Mode::Input);
  EXPECT_THROW(program.main().address.SaveComplete(), Failure);
  program.slot.Close();
  // Where the list can't be written it can't be lost either: the end of the program stops at it.
  std::filesystem::remove(folder.path + "/autocomplete.dat");
  std::filesystem::create_directory(folder.path + "/autocomplete.dat");
  folder.Write("autocomplete.dat/kept", "");
  EXPECT_THROW(program.dummy.Unload(), Failure);
  EXPECT_TRUE(std::filesystem::exists(folder.path + "/autocomplete.dat/kept"));
  EXPECT_NO_THROW(program.preferences.LoadIni(program));
}

TEST_F(AddressBarTest, WhatWasTypedIsWrittenSoonAndOnce) {
  StartWith("");
  for (const char* address : {"http://b.test/", "http://a.test/"}) {
    Combo1().SetText(address);
    Combo1().PressEnter();
    EXPECT_EQ(folder.Read("autocomplete.dat"), "");
    desktop.Advance(20000);
  }
  EXPECT_EQ(folder.Read("autocomplete.dat"), "http://a.test/\r\nhttp://b.test/\r\n");
  folder.Write("autocomplete.dat", "another's");
  desktop.Advance(120000);
  EXPECT_EQ(folder.Read("autocomplete.dat"), "another's");
  // A known address is nothing to be written, and what is written otherwise isn't written again.
  Combo1().PressEnter();
  Combo1().SetText("http://c.test/");
  Combo1().PressEnter();
  program.main().address.SaveComplete();
  folder.Write("autocomplete.dat", "another's");
  desktop.Advance(120000);
  EXPECT_EQ(folder.Read("autocomplete.dat"), "another's");
}

TEST_F(AddressBarTest, AFullDiskIsNotTheEnd) {
  StartWith("");
  Combo1().SetText("http://a.test/");
  Combo1().PressEnter();
  std::filesystem::remove(folder.path + "/autocomplete.dat");
  std::filesystem::create_directory(folder.path + "/autocomplete.dat");
  desktop.Advance(40000);
  EXPECT_TRUE(program.main.Loaded());
}

}  // namespace
