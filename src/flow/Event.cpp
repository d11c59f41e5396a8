// Copy-on-write subscriber list of the event hubs.
#include "flow/Event.hpp"

#include "platform/GameObject.hpp"

bool Event::Callback::operator==(const Callback& other) const {
    if (run != other.run) return false;
    // Compare the targets' identities, which outlive the targets themselves.
    const auto& a = target.weak();
    const auto& b = other.target.weak();
    return !a.owner_before(b) && !b.owner_before(a);
}

void Event::subscribe(const Callback& callback) {
    auto next = list_ ? std::make_shared<std::vector<Callback>>(*list_) : std::make_shared<std::vector<Callback>>();
    next->push_back(callback);
    list_ = std::move(next);
}

void Event::unsubscribe(const Callback& callback) {
    if (!list_) return;
    for (std::size_t i = list_->size(); i-- > 0;) {
        if (!((*list_)[i] == callback)) continue;
        if (list_->size() == 1) {
            list_.reset(); // an empty list is the same as no list
            return;
        }
        auto next = std::make_shared<std::vector<Callback>>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = std::move(next);
        return;
    }
}

void Event::activate() const {
    const auto list = list_; // the list as it stands now, whatever the callbacks change
    if (!list) return;
    for (const auto& cb : *list)
        if (eng::Component* c = cb.target.get(); c && !c->isDestroyed() && !c->gameObject().isDestroyed()) cb.run(*c);
}
