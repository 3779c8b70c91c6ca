// Checkpoints of a fast placement and runs again from them.
//
// A checkpoint is a copy of the engine just before the trial, with the lists as they stood;
// the places are not copied (there are as many as applicants) but put back through the log of
// every change the first run made after the checkpoint, and that of the run made again.
#include "konk/place_probe.h"

#include <algorithm>
#include <utility>

#include "data/model.h"
#include "konk/place_engine.h"

class TPlaceProbe::TImpl {
public:
    virtual ~TImpl() = default;
    virtual TFirstTrial FirstTrial(int32_t app) const = 0;
    virtual bool Resumable(int32_t app) const = 0;
    // pinned: with a floor and a stop, the trials and the slot; else nullptr.
    virtual void RunFrom(int32_t app, const TRankKey* floor, const TRankKey* stop,
                         std::vector<TListTrial>* trials, uint32_t* pinnedSlot) = 0;
    virtual void PutBack() = 0;
};

namespace {

struct TListState {
    uint32_t Count = 0;
    std::vector<int32_t> Items;
};

std::vector<TListState> TakeLists() {
    std::vector<TListState> lists;
    lists.reserve(MC.size());
    for (const TMC& l : MC)
        lists.push_back({l.Count, l.Items});
    return lists;
}

void SetLists(const std::vector<TListState>& lists) {
    for (size_t k = 0; k < MC.size(); ++k) {
        MC[k].Count = lists[k].Count;
        MC[k].Items = lists[k].Items;
    }
}

template <bool InMb> class TProbe final : public TPlaceProbe::TImpl {
    using TEngine = place::TPlacement<InMb>;
    struct TCheckpoint {
        int32_t App;
        std::unique_ptr<TEngine> Engine; // none when no run is made from it
        int Pass;
        size_t At;
        size_t LogAt; // changes of places the first run had made by then
        std::vector<TListState> Lists;
        TPlaceProbe::TFirstTrial Trial;
    };

public:
    TProbe(const std::vector<int32_t>& watch, const std::vector<TRankKey>* ceilings) {
        std::vector<std::pair<int32_t, TRankKey>> watched;
        for (size_t j = 0; j < watch.size(); ++j)
            watched.push_back({watch[j], ceilings ? (*ceilings)[j] : place::kTop});
        std::sort(watched.begin(), watched.end());
        for (size_t j = 0; j < watched.size(); ++j)
            if (j == 0 || watched[j].first != watched[j - 1].first) {
                Watch_.push_back(watched[j].first);
                Ceilings_.push_back(watched[j].second);
            } else {
                Ceilings_.back() = std::max(Ceilings_.back(), watched[j].second);
            }
        TEngine engine;
        engine.Watch(&Watch_, [this](TEngine& e, int p, size_t i) {
            const int k = MB[i].Spec;
            TPlaceProbe::TFirstTrial trial{true, e.Full(k), {}};
            if (trial.Full)
                trial.Lowest = e.Lowest(k);
            const size_t w =
                std::lower_bound(Watch_.begin(), Watch_.end(), static_cast<int32_t>(i)) -
                Watch_.begin();
            // A full list whose lowest entry the ceiling does not pass refuses the application
            // at every key asked about: the run goes on as it is, and nothing is kept to run
            // again.
            if (trial.Full && !(trial.Lowest < Ceilings_[w])) {
                Checkpoints_.push_back({static_cast<int32_t>(i), nullptr, p, i, 0, {}, trial});
                return;
            }
            // The changes before the first checkpoint run from are never undone: logged from
            // there on.
            if (!Logging_) {
                e.LogPlaces(&Log_);
                Logging_ = true;
            }
            Checkpoints_.push_back({static_cast<int32_t>(i), std::make_unique<TEngine>(e), p, i,
                                    Log_.size(), TakeLists(), trial});
            TEngine& copy = *Checkpoints_.back().Engine;
            copy.Requeue(p, i);
            copy.Watch(nullptr, [](TEngine&, int, size_t) {});
            copy.LogPlaces(nullptr);
        });
        TPlaceStats stats;
        engine.Run(stats);
        Final_ = TakeLists();
    }

    TPlaceProbe::TFirstTrial FirstTrial(int32_t app) const override {
        const TCheckpoint* c = Find(app);
        return c ? c->Trial : TPlaceProbe::TFirstTrial{};
    }

    bool Resumable(int32_t app) const override {
        const TCheckpoint* c = Find(app);
        return !c || c->Engine;
    }

    void RunFrom(int32_t app, const TRankKey* floor, const TRankKey* stop,
                 std::vector<TListTrial>* trials, uint32_t* pinnedSlot) override {
        PutBack();
        const TCheckpoint* c = Find(app);
        if (!c || !c->Engine)
            return; // never tried: every total gives the first run
        for (size_t j = Log_.size(); j-- > c->LogAt;)
            MA[Log_[j].Abit].Place = Log_[j].Old;
        SetLists(c->Lists);
        Current_ = c;
        TEngine engine = *c->Engine;
        ProbeLog_.clear();
        engine.LogPlaces(&ProbeLog_);
        if (floor)
            engine.Pin(app, *floor, trials, pinnedSlot);
        if (stop)
            engine.StopWhenOut(*stop);
        TPlaceStats stats;
        engine.Run(stats, c->Pass, c->At, true);
    }

    void PutBack() override {
        if (!Current_)
            return;
        for (size_t j = ProbeLog_.size(); j-- > 0;)
            MA[ProbeLog_[j].Abit].Place = ProbeLog_[j].Old;
        for (size_t j = Current_->LogAt; j < Log_.size(); ++j)
            MA[Log_[j].Abit].Place = Log_[j].New;
        SetLists(Final_);
        ProbeLog_.clear();
        Current_ = nullptr;
    }

private:
    const TCheckpoint* Find(int32_t app) const {
        for (const TCheckpoint& c : Checkpoints_)
            if (c.App == app)
                return &c;
        return nullptr;
    }

    std::vector<int32_t> Watch_;     // sorted
    std::vector<TRankKey> Ceilings_; // of each of Watch_
    bool Logging_ = false;
    std::vector<TCheckpoint> Checkpoints_;
    std::vector<place::TPlaceWrite> Log_; // the first run's changes of places
    std::vector<TListState> Final_;       // the first run's lists
    std::vector<place::TPlaceWrite> ProbeLog_;
    const TCheckpoint* Current_ = nullptr; // the run made again that the arrays hold
};

} // namespace

TPlaceProbe::TPlaceProbe(const std::vector<int32_t>& watch, const std::vector<TRankKey>* ceilings) {
    ResetLists();
    if (place::InApplicantOrder())
        Impl_ = std::make_unique<TProbe<true>>(watch, ceilings);
    else
        Impl_ = std::make_unique<TProbe<false>>(watch, ceilings);
}

TPlaceProbe::~TPlaceProbe() = default;

TPlaceProbe::TFirstTrial TPlaceProbe::FirstTrial(int32_t app) const {
    return Impl_->FirstTrial(app);
}

bool TPlaceProbe::Resumable(int32_t app) const {
    return Impl_->Resumable(app);
}

void TPlaceProbe::RunFrom(int32_t app) {
    Impl_->RunFrom(app, nullptr, nullptr, nullptr, nullptr);
}

void TPlaceProbe::RunPinned(int32_t app, TRankKey floor, TRankKey stop,
                            std::vector<TListTrial>& trials, uint32_t& pinnedSlot) {
    Impl_->RunFrom(app, &floor, &stop, &trials, &pinnedSlot);
}

void TPlaceProbe::PutBack() {
    Impl_->PutBack();
}
