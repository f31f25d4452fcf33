/*
 * Runs the single-instance, language and elevation checks of a start against a fake desktop and
 * reads the outcome from the message boxes it records. A test first sets the state the check will
 * find, such as the mutex or the user's rights, then calls the function directly, without a
 * Program object. ContinueAsOnlyInstance answers true when the start may go on, and otherwise has
 * already told the user why not.
 */
#include "engine/single_instance.h"

#include <gtest/gtest.h>

#include "engine/messages.h"
#include "fakes/fake_desktop.h"

namespace quillmere {
namespace {

TEST(SingleInstance, SecondStartShowsItsMessageWithoutOwnerTopmostAndStops) {
    fakes::FakeDesktop desktop;
    desktop.SetMutexHeldByOtherInstance(u"QuillmereMutex");
    EXPECT_FALSE(ContinueAsOnlyInstance(desktop));
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    const fakes::ShownMessage& shown = desktop.shownMessages[0];
    EXPECT_EQ(shown.text, Text(TextId::AlreadyRunning));
    EXPECT_EQ(shown.title, Text(TextId::ProductName));
    EXPECT_EQ(shown.owner, 0u);
    EXPECT_EQ(shown.flags, mb::kTopmost | mb::kIconInformation);
}

// The language is the user's UI language, fixed before the first box: a second start on an
// English Windows reads English.
TEST(SingleInstance, SecondStartSpeaksTheLanguageOfTheUsersWindows) {
    fakes::FakeDesktop desktop;
    desktop.uiLanguage = 0x0409;
    // The text language is shared by the whole process; the scope takes the texts in use before
    // the next line switches them, because other tests compare against Text().
    const fakes::TextLanguageScope restored(texts::Current());
    SpeakTheUserLanguage(desktop);
    desktop.SetMutexHeldByOtherInstance(u"QuillmereMutex");
    EXPECT_FALSE(ContinueAsOnlyInstance(desktop));
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text,
              u"Quillmere is already running.\rLook for its icon in the notification area.");
    EXPECT_EQ(desktop.shownMessages[0].title, u"Quillmere");
}

TEST(SingleInstance, FirstStartAndAStartAfterACrashGoOnQuietly) {
    fakes::FakeDesktop first;
    EXPECT_TRUE(ContinueAsOnlyInstance(first));
    fakes::FakeDesktop afterCrash;
    // Windows reports a mutex as abandoned when its owner ended without releasing it, and hands it
    // to the waiter, so no other instance holds it.
    afterCrash.SetMutexAbandoned(u"QuillmereMutex");
    EXPECT_TRUE(ContinueAsOnlyInstance(afterCrash));
    EXPECT_TRUE(first.shownMessages.empty());
    EXPECT_TRUE(afterCrash.shownMessages.empty());
}

TEST(ElevatedStart, TellsOnceThatDropsFromOrdinaryBrowsersCannotArrive) {
    for (const bool elevated : {false, true}) {
        SCOPED_TRACE(elevated ? "elevated" : "ordinary rights");
        fakes::FakeDesktop desktop;
        desktop.runsElevated = elevated;
        TellIfElevated(desktop, desktop, 7);
        ASSERT_EQ(desktop.shownMessages.size(), elevated ? 1u : 0u);
        if (!elevated) continue;
        EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::ElevatedDropsBlocked));
        EXPECT_EQ(desktop.shownMessages[0].flags, mb::kIconInformation);
        EXPECT_EQ(desktop.shownMessages[0].owner, 7u);
    }
}

}  // namespace
}  // namespace quillmere
