/*
 * Plays the slide-in sound when the animator on the same node fires its event; the handle turns an
 * event after the component's end into nothing.
 */
#include "app/HomeNameCard.h"

#include "engine/scene/Animator.h"
#include "engine/scene/Node.h"
#include "ui/SoundManager.h"

void HomeNameCard::PlaySlideInSE() { SoundManagerEx::Play(Se::se_002); }

void HomeNameCard::OnCreate() {
    BaseScript::OnCreate();
    Engine::Handle<HomeNameCard> self(this);
    if (auto* animator = node().GetComponent<Engine::Animator>())
        animator->BindEvent(SlideInEvent, [self] {
            if (auto* card = self.get()) card->PlaySlideInSE();
        });
}
