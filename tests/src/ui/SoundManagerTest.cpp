/*
 * Plays effects and music through the one SoundManager instance and checks the players it hands
 * out, their fades and the stored settings. The harness h of the fixture moves time on by frames
 * or seconds, so a fade, a delay or a release is checked by stepping to either side of its end.
 * Players are reused, and comparing their pointers shows which one a request was given. Volume and
 * mute are static values of SoundManager: the settings tests fill them from JSON text in the
 * preferences store, and the last test changes them through a settings row with a toggle and a
 * slider.
 */
#include "ui/SoundManager.h"

#include "ToolkitTestSupport.h"
#include "core/QuorPreferencesTable.h"
#include "ui/SettingParam.h"

using QuorTest::UiFixture;
using Player = SoundManager::Player;

namespace {

class SoundManagerTest : public UiFixture {
protected:
    SoundManager& sound() { return SoundManager::Instance(); }
};

TEST_F(SoundManagerTest, ThirdRequestTakesOverTheOldestSlotAndReportsItsEnd) {
    int firstDone = 0, thirdDone = 0;
    Player* a = sound().PlaySe(Se::se_002, 0, [&] { ++firstDone; });
    // The frame between the two starts makes a older than b, so it is clear which slot the third
    // request has to take.
    h.RunFrames(1);
    Player* b = sound().PlaySe(Se::se_002);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    Player* c = sound().PlaySe(Se::se_002, 0, [&] { ++thirdDone; });
    EXPECT_EQ(c, a);         // the slot started first
    EXPECT_EQ(firstDone, 1); // taken over: reported at once
    h.RunFor(0.5);           // se_002 lasts 0.3 s
    // Still 1 after the slot's new sound has ended: the replaced request was already reported at
    // the takeover and must not be reported a second time.
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(thirdDone, 1);
    EXPECT_FALSE(c->isPlaying());
    // Idle players are released 2 s after the last start.
    EXPECT_TRUE(c->enabled());
    // The last start was 0.5 s ago at the check above and is 2.5 s ago after this step, so the two
    // checks lie on either side of the 2 s limit. b, started earlier, is released as well.
    h.RunFor(2.0);
    EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(b->enabled());
}

TEST_F(SoundManagerTest, EffectVolumeAppliesToLaterEffectsOnly) {
    Player* a = sound().PlaySe(Se::se_002);
    // Volume and mute are taken when an effect starts. The running a keeps volume 1 and stays
    // unmuted, while b, started after the change, gets 0.3 and is muted.
    SoundManager::seVolume(0.3f);
    SoundManager::isSeMute(true);
    EXPECT_FLOAT_EQ(a->volume(), 1);
    EXPECT_FALSE(a->mute());
    Player* b = sound().PlaySe(Se::se_002);
    EXPECT_FLOAT_EQ(b->volume(), 0.3f);
    EXPECT_TRUE(b->mute());
    // A delay counts output samples at 44,100 Hz.
    h.RunFor(0.5);
    // 44100 samples are one second. At 0.5 s the player already counts as playing although its
    // time is still 0; at 1.05 s the delay is over and the time has moved on.
    Player* d = sound().PlaySe(Se::se_001, 44100);
    h.RunFor(0.5);
    EXPECT_TRUE(d->isPlaying());
    EXPECT_EQ(d->time(), 0);
    h.RunFor(0.55);
    EXPECT_GT(d->time(), 0);
}

TEST_F(SoundManagerTest, SameMusicWithoutResetKeepsPlaying) {
    Player* first = sound().PlayBgm(Bgm::bgm_001);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->clip()->name, "bgm_001");
    // With a last argument of false, a request for the music already playing returns its player
    // and starts nothing. With true the music starts again on another player, which then becomes
    // the current one.
    EXPECT_EQ(sound().PlayBgm(Bgm::bgm_001, true, false), first);
    Player* restarted = sound().PlayBgm(Bgm::bgm_001, true, true);
    EXPECT_NE(restarted, first);
    EXPECT_EQ(sound().currentBgmPlayer(), restarted);
}

TEST_F(SoundManagerTest, CrossFadeVolumesOverTime) {
    SoundManager& manager = sound(); // loads the stored settings first
    // Set only once the instance exists, because loading the stored settings afterwards would
    // replace the 0.8.
    SoundManager::bgmVolume(0.8f);
    Player* old = manager.PlayBgm(Bgm::bgm_001);
    EXPECT_FLOAT_EQ(old->volume(), 0.8f);
    Player* next = sound().PlayBgm(Bgm::bgm_002, true);
    EXPECT_NE(next, old);
    EXPECT_FLOAT_EQ(next->volume(), 0);
    // The steps add up to 1.0 s, 2.1 s and 3.1 s after the start of the cross-fade. The first
    // falls inside both fades, the second just after the 2 s fade-out, the third just after the 3
    // s fade-in.
    h.RunFor(1.0);
    EXPECT_GT(old->volume(), 0.0f);
    EXPECT_LT(old->volume(), 0.8f);
    EXPECT_GT(next->volume(), 0.0f);
    EXPECT_LT(next->volume(), 0.8f);
    h.RunFor(1.1); // fade-out (2 s) over: old stopped and released
    EXPECT_FALSE(old->isPlaying());
    EXPECT_FALSE(old->enabled());
    EXPECT_LT(next->volume(), 0.8f);
    h.RunFor(1.0); // fade-in (3 s) over
    EXPECT_FLOAT_EQ(next->volume(), 0.8f);

    // A new cross-fade during one completes the running fades first.
    Player* third = sound().PlayBgm(Bgm::bgm_003, true);
    h.RunFor(0.5);
    Player* fourth = sound().PlayBgm(Bgm::bgm_001, true);
    // The running fades ended first: the fading-out player was stopped and is the free one now,
    // the fading-in one reached full volume and fades out from there.
    EXPECT_EQ(fourth, next);
    EXPECT_EQ(fourth->clip()->name, "bgm_001");
    EXPECT_TRUE(third->isPlaying());
    h.RunFrames(1);
    // One frame into its fade-out, third has lost little of its 0.8. Had it faded out from where
    // the fade-in stood after 0.5 of 3 s, about 0.13 on a straight line, this check would fail.
    EXPECT_GT(third->volume(), 0.75f);
    EXPECT_EQ(sound().currentBgmPlayer(), fourth);
}

TEST_F(SoundManagerTest, PlayAfterAStopFadeStartsTheMusicAgain) {
    Player* music = sound().PlayBgm(Bgm::bgm_001);
    int stopped = 0;
    EXPECT_EQ(sound().StopCurrentBgm(0.2f, [&] { ++stopped; }), music);
    h.RunFor(0.1);
    // The same music is still fading out here, 0.1 s into 0.2 s. The request ends that fade early,
    // which is why the stop callback has run by the next line, and it must start the music anew
    // instead of treating it as already playing.
    Player* again = sound().PlayBgm(Bgm::bgm_001, true, false); // the next page, same music
    EXPECT_EQ(stopped, 1);
    ASSERT_NE(again, nullptr);
    // Goes well past the moment when the old fade would have ended, to show that it no longer
    // stops the new playback.
    h.RunFor(0.5);
    EXPECT_TRUE(again->isPlaying());
    EXPECT_EQ(sound().currentBgmPlayer(), again);

    // Stopping with nothing started returns none.
    sound().StopCurrentBgm(0);
    EXPECT_EQ(sound().currentBgmPlayer(), nullptr);
    EXPECT_EQ(sound().StopCurrentBgm(0.2f, [&] { ++stopped; }), nullptr);
    // The callback does not run when there is no music to stop, so the count stays at the 1 from
    // the first stop.
    EXPECT_EQ(stopped, 1);
}

TEST_F(SoundManagerTest, MuteAppliesToTheCurrentMusicAtOnce) {
    Player* music = sound().PlayBgm(Bgm::bgm_003);
    // Music differs from effects here: the player already running follows mute and volume at once,
    // and music started later takes over the mute too.
    SoundManager::isBgmMute(true);
    EXPECT_TRUE(music->mute());
    SoundManager::bgmVolume(0.4f);
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    Player* next = sound().PlayBgm(Bgm::bgm_002);
    EXPECT_TRUE(next->mute());
}

TEST_F(SoundManagerTest, SettingsEntryDefaultsToANewSettingParamUnderItsKey) {
    auto& entry = Quor::QuorPreferences::mySetting<Quor::SettingParam>();
    const Quor::SettingParam fresh;
    EXPECT_FALSE(Quor::Core::Preferences::Store()->HasKey("kQuor_MyOptionSettingParam"));
    const Quor::SettingParam read = entry.GetValue();
    EXPECT_TRUE(read.Equals(&fresh));
    EXPECT_FALSE(read.BgmMute());
    EXPECT_FLOAT_EQ(read.SeVolume(), 1);
    EXPECT_TRUE(read.RemoteNotifiEnable());
    // Reset writes a record under the key, which was absent at the start of the test.
    entry.Reset();
    EXPECT_TRUE(Quor::Core::Preferences::Store()->HasKey("kQuor_MyOptionSettingParam"));

    // A stored record that does not decode: the sound plays with the defaults, the text stays.
    Quor::Core::Preferences::Store()->SetString("kQuor_MyOptionSettingParam", "{\"_isBgmMute\":");
    sound().LoadSetting();
    EXPECT_FALSE(SoundManager::isBgmMute());
    EXPECT_FLOAT_EQ(SoundManager::bgmVolume(), 1);
    EXPECT_EQ(*Quor::Core::Preferences::Store()->GetString("kQuor_MyOptionSettingParam"), "{\"_isBgmMute\":");
}

TEST_F(SoundManagerTest, StoredSettingsAreLoadedClampedAndKeepTheirKeyOrder) {
    auto& entry = Quor::QuorPreferences::mySetting<Quor::SettingParam>();
    Quor::Core::Preferences::Store()->SetString(
        "kQuor_MyOptionSettingParam",
        R"({"_isBgmMute":true,"_isSeMute":false,"_bgmVolume":5.0,"_seVolume":-2.0,"_remoteNotifiEnable":true})");
    // Loading clamps volumes to the range 0 to 1, so 5.0 becomes 1 and -2.0 becomes 0.
    sound().LoadSetting();
    EXPECT_TRUE(SoundManager::isBgmMute());
    EXPECT_FLOAT_EQ(SoundManager::bgmVolume(), 1);
    EXPECT_FLOAT_EQ(SoundManager::seVolume(), 0);

    // The constructor takes mute and volume in pairs, music first and effects second, while the
    // stored text lists both mutes before both volumes. The 0.5 is therefore the second argument
    // but the third key.
    entry.SetValue(Quor::SettingParam(false, 0.5f, true, 0.25f, false));
    EXPECT_EQ(*Quor::Core::Preferences::Store()->GetString("kQuor_MyOptionSettingParam"),
              R"({"_isBgmMute":false,"_isSeMute":true,"_bgmVolume":0.5,"_seVolume":0.25,"_remoteNotifiEnable":false})");
    const Quor::SettingParam read = entry.GetValue();
    const Quor::SettingParam same(false, 0.5f, true, 0.25f, false);
    EXPECT_TRUE(read.Equals(&same));
    // Differs from the stored record in the music volume alone, so one unequal field must be
    // enough for Equals to say no. Null also compares unequal.
    const Quor::SettingParam louder(false, 0.6f, true, 0.25f, false);
    EXPECT_FALSE(read.Equals(&louder));
    EXPECT_FALSE(read.Equals(nullptr));
    EXPECT_TRUE(SoundManager::isReady());
}

} // namespace

#include "ui/SystemSoundComp.h"

namespace {

TEST_F(SoundManagerTest, SettingsRowDrivesTheVolumesWithOneHandlerPerInit) {
    // Called only to have the instance in place, with its settings loaded, before the row starts
    // to change the static volumes.
    sound();
    Engine::Node& row = Engine::Node::Create("BgmRow", canvas);
    auto& toggle = Engine::Node::Create("Toggle", &row).AddComponent<Engine::Toggle>();
    auto& slider = Engine::Node::Create("Slider", &row).AddComponent<Engine::Slider>();
    auto& fill = Engine::Node::Create("Fill", &slider.node());
    fill.AddComponent<Engine::Image>();
    // SetInteractive recolours the image on the node that fillRect points to, so the fill needs
    // both the image and this link.
    slider.fillRect(&fill.rectTransform());
    auto& text = Engine::Node::Create("Value", &row).AddComponent<Engine::RichText>();
    auto& comp = row.AddComponent<Quor::SystemSoundComp>();
    comp._toggleEvent.Reset(&toggle);
    comp._slider.Reset(&slider);
    comp._textValue.Reset(&text);

    std::vector<std::pair<bool, bool>> calls;
    auto handler = [&](bool on, bool byUser) { calls.emplace_back(on, byUser); };
    comp.Init(Quor::SystemSoundComp::Setting::BGM, true, 0.559f, handler);
    comp.Init(Quor::SystemSoundComp::Setting::BGM, true, 0.559f, handler); // a settings reset
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, false}, {true, false}}));
    // 0.559 is 55.9 percent and shows as 55: the value is cut, not rounded to 56.
    EXPECT_EQ(text.text(), "55");
    // The two Init calls made one handler call each, marked as not by the user. The toggle must
    // add exactly one more; a handler left over from the first Init would bring the count to 4.
    toggle.isOn(false);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back(), (std::pair<bool, bool>{false, true}));
    // The slider runs in percent while the volume runs from 0 to 1, so 100 gives 1 and 25 gives
    // 0.25.
    slider.value(100);
    EXPECT_FLOAT_EQ(SoundManager::bgmVolume(), 1);
    EXPECT_EQ(text.text(), "100");
    slider.value(25);
    EXPECT_FLOAT_EQ(SoundManager::bgmVolume(), 0.25f);

    comp.SetInteractive(false);
    EXPECT_FALSE(slider.interactable());
    EXPECT_EQ(fill.GetComponent<Engine::Image>()->color(), Quor::QuorColor::common().uninteractive);
    comp.SetInteractive(true);
    EXPECT_EQ(fill.GetComponent<Engine::Image>()->color(), Quor::QuorColor::common().pink);
}

} // namespace
