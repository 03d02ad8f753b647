// A node of type Base that is registered with NodeAvailable while it is on stage: the onEnter/onExit
// pair of every screen whose asynchronous work asks NodeAvailable before touching it, written once.
// A subclass that overrides either calls OnStage's (or its own base's, which reaches it) first.
#pragma once

#include "scene/NodeAvailable.h"

template <class Base> class OnStage : public Base {
  public:
    using Base::Base;

    void onEnter() override {
        Base::onEnter();
        NodeAvailable::getInstance()->enter(this);
    }
    void onExit() override {
        Base::onExit();
        NodeAvailable::getInstance()->exit(this);
    }
};
