/*
 * Provides desktop versions of the device services, each answering as its profile step says and
 * recording its calls in one in-memory journal. Answers with a delay go into a process-wide list
 * that a hook in the engine's timer phase works through; those without one run on the spot. The
 * list belongs to one engine at a time and is emptied when another takes over. Install builds the
 * whole set from a profile and hands it to DeviceServices.
 */
#include "platform/StandInDeviceServices.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/Engine.h"
#include "platform/FakeStore.h"
#include "platform/SocialSdkStandIn.h"

namespace platform {

namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> l;
    return l;
}

// Answers due later, run from the engine's timer phase.
struct Attente {
    // An absolute moment on the engine's unscaled clock, in the same unit as a step's delay, not
    // the time left.
    double echeance;
    std::function<void()> appel;
};
std::vector<Attente>& attentes() {
    static std::vector<Attente> l;
    return l;
}
// The engine whose clock the due times refer to; it is only compared with the current one, not
// used through this pointer.
Engine*& moteurDesAttentes() {
    static Engine* e = nullptr;
    return e;
}
constexpr const char* HOOK = "device-stand-ins";

// Works in two passes: due calls are first moved out of the list, then run. A call may queue a new
// answer, and growing the list while walking it would invalidate the iterator. Calls due in the
// same pass run in the order they were queued, not by due time.
void executerEchues(const FrameTime& t) {
    auto& l = attentes();
    std::vector<std::function<void()>> dues;
    for (auto it = l.begin(); it != l.end();) {
        if (it->echeance <= t.unscaledTime) {
            dues.push_back(std::move(it->appel));
            it = l.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& f : dues) f();
}

// Runs f after the step's delay: at once for 0, never when it gives no answer.
void plusTard(const DeviceProfile::Step& etape, std::function<void()> f) {
    if (etape.outcome == DeviceProfile::Outcome::NoAnswer) return;
    if (etape.delay <= 0) {
        f();
        return;
    }
    Engine* e = Engine::currentOrNull();
    // Without an engine there is no clock or timer phase to wait on, so the delayed call is
    // dropped.
    if (!e) return;
    // Due times taken from another engine's clock mean nothing on this one, so the old waiting
    // calls go.
    if (moteurDesAttentes() != e) {
        attentes().clear();
        moteurDesAttentes() = e;
    }
    // The hook is looked up by name, so an engine gets it once however many answers are queued.
    if (!e->hasPhaseHook(Phase::Timers, HOOK)) e->addPhaseHook(Phase::Timers, HOOK, &executerEchues);
    // At time 10 a delay of 0.5 gives 10.5; the call runs in the first timer pass whose time has
    // reached that.
    attentes().push_back({e->time().unscaledTime + etape.delay, std::move(f)});
}

bool succes(const DeviceProfile::Step& e) { return e.outcome == DeviceProfile::Outcome::Success; }

class AdvertisingIdStandIn : public AdvertisingIdService {
public:
    explicit AdvertisingIdStandIn(const DeviceProfile& p) : p_(p) {}
    bool Request(Delegate<const AdvertisingIdAnswer&> done) override {
        DeviceEventLog::Record("advertising_id.request");
        // A request that cannot start returns false and leaves done uncalled; a failed step
        // instead returns true and delivers an error later.
        if (p_.advertisingIdFailStart) return false;
        // The lambda carries its own copy of the profile, so it needs no check that the service
        // still exists.
        plusTard(p_.advertisingId, [p = p_, done] {
            AdvertisingIdAnswer a;
            if (succes(p.advertisingId)) {
                a.id = p.advertisingIdValue;
                a.trackingEnabled = p.trackingEnabled;
            } else {
                a.error = "not available";
            }
            done(a);
        });
        return true;
    }

private:
    DeviceProfile p_;
};

class PushStandIn : public PushService {
public:
    explicit PushStandIn(const DeviceProfile& p) : p_(p) {}
    bool Initialise() override {
        DeviceEventLog::Record("push.init");
        // Failure shows at once as false. NoAnswer still returns true, but OnRegistration is then
        // not called.
        if (p_.push.outcome == DeviceProfile::Outcome::Failure) return false;
        std::weak_ptr<int> vivant = vie_;
        plusTard(p_.push, [this, vivant] {
            if (vivant.expired()) return;
            OnRegistration(p_.pushProvider, p_.pushToken);
        });
        return true;
    }
    bool NotificationsAllowed() const override { return p_.pushAllowed; }
    bool NotificationsEnabled() const override { return p_.pushEnabled; }

private:
    DeviceProfile p_;
    std::shared_ptr<int> vie_ = std::make_shared<int>(0);
};

class GameServicesStandIn : public GameServicesClient {
public:
    explicit GameServicesStandIn(const DeviceProfile& p) : p_(p), signedIn_(p.gameServicesSignedIn) {}
    void Configure(bool debugLog) override {
        DeviceEventLog::Record(std::string("game_services.configure") + (debugLog ? " debug" : ""));
    }
    void Activate() override { DeviceEventLog::Record("game_services.activate"); }
    bool SignedIn() const override { return signedIn_; }
    void SignIn(Delegate<bool> done) override {
        DeviceEventLog::Record("game_services.sign_in");
        std::weak_ptr<int> vivant = vie_;
        plusTard(p_.gameServices, [this, vivant, done] {
            if (vivant.expired()) return;
            // Each answered attempt replaces the state: a failed one signs out a player whom the
            // profile had signed in.
            signedIn_ = succes(p_.gameServices);
            done(signedIn_);
        });
    }
    // The id is given only while signed in, so it can change with each SignIn answer.
    std::string LocalUserId() const override { return signedIn_ ? p_.gameServicesPlayerId : ""; }

private:
    DeviceProfile p_;
    bool signedIn_;
    std::shared_ptr<int> vie_ = std::make_shared<int>(0);
};

class AttributionStandIn : public AttributionSdk {
public:
    explicit AttributionStandIn(const DeviceProfile& p) : p_(p) {}
    // The key is a setting: the log says only that one was given.
    void SetDevKey(const std::string& key) override {
        DeviceEventLog::Record(std::string("attribution.dev_key") + (key.empty() ? " none" : " set"));
    }
    void SetAppId(const std::string& appId) override { DeviceEventLog::Record("attribution.app_id " + appId); }
    void Start(const std::string&) override { DeviceEventLog::Record("attribution.start"); }
    void RequestConversionData(Delegate<const std::string&> done) override {
        DeviceEventLog::Record("attribution.conversion_request");
        // A failed step delivers an empty text, as this callback has no separate error.
        plusTard(p_.conversion, [p = p_, done] { done(succes(p.conversion) ? p.conversionData : std::string()); });
    }
    void RecordEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        std::string l = "attribution.event " + name;
        // The map is ordered by key, so the line does not depend on insertion order: b=2 and a=1
        // are written as " a=1 b=2".
        for (const auto& [k, v] : values) l += " " + k + "=" + v;
        DeviceEventLog::Record(std::move(l));
    }

private:
    DeviceProfile p_;
};

class AnalyticsStandIn : public AnalyticsService {
public:
    void SetUserId(const std::string& id) override { DeviceEventLog::Record("analytics.user " + id); }
    // Personal data stays in this process's memory: nothing is written or sent.
    void SetUserGender(bool male) override { DeviceEventLog::Record(male ? "analytics.gender male" : "analytics.gender female"); }
    void SetUserBirthYear(int year) override { DeviceEventLog::Record("analytics.birth_year " + std::to_string(year)); }
};

}  // namespace

void DeviceEventLog::Record(std::string line) { journal().push_back(std::move(line)); }
// A reference to the live journal: later records show up in it, and they may invalidate iterators
// held by the caller.
const std::vector<std::string>& DeviceEventLog::Entries() { return journal(); }
// Matches the start of a line, so "social.graph" counts GET and DELETE requests together.
std::size_t DeviceEventLog::Count(std::string_view prefix) {
    return static_cast<std::size_t>(std::count_if(journal().begin(), journal().end(),
                                                  [&](const std::string& l) { return l.starts_with(prefix); }));
}
void DeviceEventLog::Clear() { journal().clear(); }

// The services keep their own copies of the profile, so changing it afterwards has no effect until
// the next Install.
void StandInDeviceServices::Install(const DeviceProfile& profile) {
    DeviceServices::Set s;
    s.advertisingId = std::make_shared<AdvertisingIdStandIn>(profile);
    s.push = std::make_shared<PushStandIn>(profile);
    s.gameServices = std::make_shared<GameServicesStandIn>(profile);
    s.social = std::make_shared<SocialSdkStandIn>(profile);
    s.attribution = std::make_shared<AttributionStandIn>(profile);
    FakeStore::Options store;
    store.init = profile.store;
    s.store = std::make_shared<FakeStore>(std::move(store));
    s.analytics = std::make_shared<AnalyticsStandIn>();
    s.android = profile.android;
    DeviceServices::Install(std::move(s));
}

void StandInDeviceServices::Later(const DeviceProfile::Step& step, std::function<void()> f) {
    plusTard(step, std::move(f));
}

// Forgetting the engine as well makes the next delayed answer register its engine afresh, even if
// a new one has the same address as the old.
void StandInDeviceServices::DropPending() {
    attentes().clear();
    moteurDesAttentes() = nullptr;
}

}  // namespace platform
