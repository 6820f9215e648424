#include "gameplay/Cornbag.h"

#include <algorithm>

#include "app/ApplicationManager.h"
#include "app/MathHelper.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "gameplay/BagCamera.h"
#include "gameplay/Board.h"
#include "gameplay/EnemyCornbagScript.h"
#include "gameplay/FXManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerCornbagScript.h"
#include "ui_framework/SoundPlayer.h"

namespace Zolvar {

using eng::Vector2;
using eng::Vector3;

namespace {
// A bag slower than this is at rest.
constexpr float kRestSpeed = 0.1f;
// How close a board surface must be to the bag's centre for the bag to lie on it.
constexpr float kPlateReach = 0.1f;
// A bag with the catch within this reach of its centre (an end of it lies on the catch) is at rest on
// it. It slides on at this speed, at most this many times (it may be
// wedged), and only where the catch leads along the board at least this much.
constexpr float kCatchReach = 0.3f;
constexpr float kTipSpeed = 1.5f;
constexpr int kMostTips = 20;
constexpr float kLeastTipSlope = 0.3f;

// What a bag sounds like landing on what it first hits: the board, another bag, or the ground.
const char* LandingSound(const eng::GameObject* hit) {
    if (hit && hit->CompareTag("Cornbag")) return "plop";
    if (hit && hit->CompareTag("Plate")) return "thud";
    return "grass";
}

void AddCornhole() {
    if (!ApplicationManager::isInitialized()) return;
    GameDatas& datas = ApplicationManager::datas();
    datas.setCornholeCount(Helpers::MathHelper::SaturatingAdd(datas.cornholeCount(), uint64_t{1}));
}
}  // namespace

const GameSettings& Cornbag::matchSettings() {
    static const GameSettings defaults;
    return ApplicationManager::isInitialized() ? ApplicationManager::config().game : defaults;
}

int Cornbag::ZoneScore(Vector3 p) {
    const bool holeRow = p.z >= 20.5f && p.z <= 21.5f;
    if (holeRow && p.x >= -0.5f && p.x <= 0.5f) return 3;
    if (holeRow || (p.z >= 18.7f && p.z <= 22.7f)) return 2;
    return 1;
}

void Cornbag::Awake() {
    if (!m_rb) m_rb = GetComponent<eng::Rigidbody>();
}

// A bag in hand is held high above the ground, where its shadow would lie far from it, under the HUD.
void Cornbag::OnEnable() {
    if (!m_throwed) CastShadows(false);
}

void Cornbag::CastShadows(bool cast) {
    for (eng::MeshRenderer* r : gameObject().GetComponentsInChildren<eng::MeshRenderer>(true)) r->castShadows = cast;
}

bool Cornbag::OnBonusField() {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    return level && level->levelType() == Level::LevelType::MoneyBonusLevel;
}

BagCamera* Cornbag::LevelBagCamera() {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    return level ? level->bagCamera : nullptr;
}

bool Cornbag::ThrowWithInput(Vector2 swipeDirection, float timeInterval, bool /*isPlayer*/) {
    if (BagCamera* camera = LevelBagCamera()) camera->Throw();
    const float sx = swipeDirection.x, sy = swipeDirection.y, t = timeInterval;
    Vector3 force;
    force.x = sx * m_throwForceX * kReferenceWidth;
    force.y = sy * m_throwForceY * kReferenceHeight;
    const float forward = sy * kReferenceHeight * 1.2f;
    if (matchSettings().cohortControlType == 0)
        force.z = (forward + 1.0f / std::max(t, 1.0f)) * m_throwForceZ;
    else
        force.z = (forward + 1.0f) * m_throwForceZ / (1.0f + eng::Mathf::Clamp(t - 0.5f, 0.0f, 0.5f));
    m_rb->setIsKinematic(false);  // out of the thrower's hand
    CastShadows(true);
    m_rb->AddForce(force * kPushSeconds, eng::ForceMode::Impulse);
    if (m_rotateTween) m_rotateTween->Kill();
    m_rotateTween = eng::Tweens::Rotate(transform(), Vector3::zero(), 1.0f);
    m_throwTime = eng::Time::timeAsDouble();
    UI::SoundPlayer::Play("swoosh");
    OnCornbagThrowed.Raise();
    m_throwed = true;
    return true;
}

void Cornbag::OnCollisionEnter(const eng::Collision& collision) {
    if (!m_throwed) return;
    // A bag whose model brings its own colliders is still tagged at its root, the body's object.
    const eng::GameObject* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    if (m_scored && other && other->CompareTag("Cornbag")) m_scored = false;
    if (!m_hasHitGround) {
        if (BagCamera* camera = LevelBagCamera()) camera->Stop(this);
        if (FXManager* fx = FXManager::Instance()) fx->PlayBagFx(landingFx, transform().position());
        if (isPlayer()) eng::Haptics::Play(eng::HapticType::HeavyImpact);
        UI::SoundPlayer::Play(LandingSound(other));
        m_hasHitGround = true;
    }
    m_rb->setConstraints(m_rb->constraints() | eng::RigidbodyConstraints::FreezePositionX);
    m_rb->setVelocity(Vector3::zero());
}

void Cornbag::OnTriggerStay(eng::Collider& /*other*/) {
    if (!m_throwed || m_scored) return;
    if (m_rb->velocity().magnitude() >= kRestSpeed) return;
    if (TipIntoHole()) return;
    if (!m_landed) Land();
    m_scored = true;
    Judge();
}

bool Cornbag::TipIntoHole() {
    if (m_tips >= kMostTips) return false;
    for (eng::Collider* c : eng::Physics::OverlapSphere(transform().position(), kCatchReach)) {
        const auto* hole = c->GetComponent<Board::HoleCatch>();
        if (!hole) continue;
        // It can no longer move sideways: only a slope that leads somewhere along the board tips it.
        Vector3 down = hole->IntoHole();
        down.x = 0;
        if (down.magnitude() < kLeastTipSlope) return false;
        ++m_tips;
        m_rb->setVelocity(down.normalized() * kTipSpeed);
        return true;
    }
    return false;
}

void Cornbag::Land() {
    m_landed = true;
    OnCornbagLanded.Raise(this, isPlayer(), matchSettings().timeBetweenThrow());
}

bool Cornbag::LiesOnBoard(std::vector<const Cornbag*>& visited) const {
    visited.push_back(this);
    const Vector3 at = transform().position();
    const std::vector<eng::Collider*> touching = eng::Physics::OverlapSphere(at, kPlateReach);
    for (eng::Collider* c : touching)
        if (c->gameObject().CompareTag("Plate")) return true;
    // A pile of bags: a bag lying on one that lies on the board lies on the board too.
    for (eng::Collider* c : touching) {
        eng::Rigidbody* body = c->attachedRigidbody();
        const Cornbag* below = body ? body->GetComponent<Cornbag>() : nullptr;
        if (!below || std::find(visited.begin(), visited.end(), below) != visited.end()) continue;
        if (below->transform().position().y < at.y && below->LiesOnBoard(visited)) return true;
    }
    return false;
}

void Cornbag::Judge() {
    if (onlyOnce) return;  // a score, once given, stands
    std::vector<const Cornbag*> visited;
    if (!LiesOnBoard(visited)) {
        Report(0);
        return;
    }
    const int score = boardScore ? boardScore(transform().position()) : ZoneScore(transform().localPosition());
    if (!boardScore && score == 3) {
        eng::Haptics::Play(eng::HapticType::Success);
        if (!OnBonusField()) UI::SoundPlayer::Play("ringer");  // there the money holes ring as they pay
        // The saved count, the stats and the missions speak of the player's own holes.
        if (isPlayer()) AddCornhole();
    }
    onlyOnce = true;
    Report(score);
}

void Cornbag::Report(int score) {
    OnCornBagScoreAction.Raise(isPlayer() ? 0 : 1, idCornbag, score, transform().position());
}

void Cornbag::WatchStep() {
    if (!m_throwed || m_landed) return;
    const bool timedOut = eng::Time::timeAsDouble() - m_throwTime >= kJudgeTimeout;
    const bool fellOff = transform().localPosition().y < kFieldFloor;
    if (!timedOut && !fellOff) return;
    // Nothing judged it where it lies: give it 0 and pass the turn on. m_scored stays clear, so a bag
    // that does come to rest in a trigger later is judged there as usual.
    if (fellOff) m_rb->setIsKinematic(true);  // parked rather than falling for the rest of the match
    Land();
    Report(0);
}

void CornbagModelColliders::Awake() {
    if (!useModelColliders) return;
    eng::Transform* parent = transform().parent();
    eng::Transform* root = parent ? parent->parent() : nullptr;
    if (!root) return;
    eng::Collider* capsule = nullptr;
    if (auto* player = root->GetComponent<PlayerCornbagScript>())
        capsule = player->capsuleCollider;
    else if (auto* enemy = root->GetComponent<EnemyCornbagScript>())
        capsule = enemy->capsuleCollider;
    if (capsule) capsule->setEnabled(false);
}

void CornbagSpawner::Update() {
    if (eng::Input::GetKeyDown(eng::Key::Space)) eng::Instantiate(cornbag, &transform());
}

}  // namespace Zolvar
