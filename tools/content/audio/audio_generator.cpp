// Synthesises every sound of the game: the engine and skid loops, the one-shot effects of the race and the
// interface (16-bit mono WAV) and the four music pieces (stereo Ogg Vorbis, streamed). Each sound comes
// from its own fixed seed, so every build writes the same bytes.
//
// usage: audio_generator <output directory> effects
//        audio_generator <output directory> <music name>      (menu_music, game_music_a, _b or _c)

#include "common/ogg_vorbis_writer.h"
#include "common/wave_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
	const double kPi = 3.14159265358979323846;
	const int kSampleRate = 44100;

	typedef std::vector<float> Samples;

	// A small generator of our own: the standard library's distributions differ between implementations.
	class Random
	{
	public:
		explicit Random(uint64_t seed) :
			mState(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

		uint32_t Next(void)
		{
			mState ^= mState >> 12;
			mState ^= mState << 25;
			mState ^= mState >> 27;
			return static_cast<uint32_t>((mState * 0x2545F4914F6CDD1Dull) >> 32);
		}

		// Uniform in [-1, 1).
		double Signed(void) { return static_cast<double>(Next()) / 2147483648.0 - 1.0; }
		// Uniform in [0, 1).
		double Unit(void) { return static_cast<double>(Next()) / 4294967296.0; }
		int Below(int count) { return static_cast<int>(Next() % static_cast<uint32_t>(count)); }

	private:
		uint64_t mState;
	};

	size_t Frames(double seconds) { return static_cast<size_t>(seconds * kSampleRate + 0.5); }

	// One-pole filters over a whole buffer.
	void LowPass(Samples& samples, double cutoff)
	{
		const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kSampleRate);
		double state = 0.0;
		for (float& sample : samples)
		{
			state += a * (sample - state);
			sample = static_cast<float>(state);
		}
	}

	// A two-pole resonant band pass (state-variable form); cutoff may move per sample.
	class BandPass
	{
	public:
		explicit BandPass(double q) :
			mDamping(1.0 / q) {}

		double Process(double input, double cutoff)
		{
			const double f = 2.0 * std::sin(kPi * std::min(cutoff, kSampleRate * 0.2) / kSampleRate);
			mLow += f * mBand;
			const double high = input - mLow - mDamping * mBand;
			mBand += f * high;
			return mBand;
		}

	private:
		double mDamping;
		double mLow = 0.0;
		double mBand = 0.0;
	};

	void Normalise(Samples& samples, double peak)
	{
		double largest = 0.0;
		for (float sample : samples)
		{
			largest = std::max(largest, static_cast<double>(std::fabs(sample)));
		}
		if (largest <= 0.0)
		{
			return;
		}
		const double gain = peak / largest;
		for (float& sample : samples)
		{
			sample = static_cast<float>(sample * gain);
		}
	}

	// Short fades at both ends of a one-shot so it starts and stops without a click.
	void FadeEdges(Samples& samples, double fadeIn, double fadeOut)
	{
		const size_t in = std::min(samples.size(), Frames(fadeIn));
		const size_t out = std::min(samples.size(), Frames(fadeOut));
		for (size_t i = 0; i < in; ++i)
		{
			samples[i] = static_cast<float>(samples[i] * static_cast<double>(i) / in);
		}
		for (size_t i = 0; i < out; ++i)
		{
			samples[samples.size() - 1 - i] = static_cast<float>(samples[samples.size() - 1 - i] * static_cast<double>(i) / out);
		}
	}

	double Square(double phase, double width) { return (phase - std::floor(phase) < width) ? 1.0 : -1.0; }
	double Saw(double phase) { return 2.0 * (phase - std::floor(phase)) - 1.0; }
	double Triangle(double phase) { return 1.0 - 4.0 * std::fabs(phase - std::floor(phase) - 0.5); }

	// ---- Loops ----------------------------------------------------------------------------------------

	// An engine: a harmonic-rich tone whose period is a whole number of samples, the loop a whole number of
	// periods and every modulation a whole number of cycles per loop, so the last sample leads into the first.
	Samples EngineLoop(int periodFrames, int periods, double brightness, uint64_t seed)
	{
		Random random(seed);
		const size_t length = static_cast<size_t>(periodFrames) * periods;
		const double fundamental = static_cast<double>(kSampleRate) / periodFrames;
		Samples samples(length, 0.0f);

		const int harmonicCount = std::min(40, static_cast<int>(9000.0 / fundamental));
		std::vector<double> amplitude(harmonicCount + 1), phase(harmonicCount + 1);
		for (int h = 1; h <= harmonicCount; ++h)
		{
			// A saw-like fall with the even harmonics of a four-stroke firing pattern a little stronger.
			amplitude[h] = std::pow(static_cast<double>(h), -brightness) * ((0 == h % 2) ? 1.3 : 1.0) * (0.8 + 0.4 * random.Unit());
			phase[h] = random.Unit();
		}
		// Intake and exhaust roar: noise of exactly one loop's length, band-passed round the loop until the
		// filter's state at the end meets its start, so it repeats without a seam.
		Samples roar(length);
		for (float& sample : roar)
		{
			sample = static_cast<float>(random.Signed());
		}
		{
			Samples filtered(length, 0.0f);
			BandPass band(1.5);
			for (int pass = 0; pass < 3; ++pass)
			{
				for (size_t i = 0; i < length; ++i)
				{
					filtered[i] = static_cast<float>(band.Process(roar[i], fundamental * 6.0));
				}
			}
			roar = filtered;
			Normalise(roar, 1.0);
		}
		// Slow wobbles of loudness and timbre, whole cycles per loop.
		const int wobbleA = 3 + random.Below(3), wobbleB = 7 + random.Below(4);
		for (size_t i = 0; i < length; ++i)
		{
			const double loopPhase = static_cast<double>(i) / length;
			const double rough = 1.0 + 0.12 * std::sin(2.0 * kPi * wobbleA * loopPhase) + 0.06 * std::sin(2.0 * kPi * wobbleB * loopPhase + 1.0);
			const double cyclePhase = static_cast<double>(i % periodFrames) / periodFrames;
			double value = 0.0;
			for (int h = 1; h <= harmonicCount; ++h)
			{
				value += amplitude[h] * std::sin(2.0 * kPi * (h * cyclePhase + phase[h]));
			}
			// The combustion pulse: louder at the start of each cycle.
			const double pulse = 0.75 + 0.25 * std::cos(2.0 * kPi * cyclePhase);
			samples[i] = static_cast<float>((value + roar[i] * 0.9 * pulse * pulse) * rough * pulse);
		}
		Normalise(samples, 0.8);
		return samples;
	}

	// Tyres: band-passed noise around a screech tone. The noise is filtered twice round the loop so the
	// filter's state at the end matches its start; the tone makes whole cycles per loop.
	Samples SkidLoop(uint64_t seed)
	{
		Random random(seed);
		const size_t length = static_cast<size_t>(kSampleRate);
		Samples noise(length);
		for (float& sample : noise)
		{
			sample = static_cast<float>(random.Signed());
		}
		Samples samples(length, 0.0f);
		BandPass bandA(4.0), bandB(6.0);
		for (int pass = 0; pass < 3; ++pass)
		{
			for (size_t i = 0; i < length; ++i)
			{
				const double t = static_cast<double>(i) / length;
				const double a = bandA.Process(noise[i], 1400.0 + 300.0 * std::sin(2.0 * kPi * 4.0 * t));
				const double b = bandB.Process(noise[i], 2900.0 + 400.0 * std::sin(2.0 * kPi * 3.0 * t + 0.5));
				samples[i] = static_cast<float>(a + 0.6 * b);
			}
		}
		// The screech: 1100 Hz with a vibrato of six whole cycles; the phase integral over the loop is whole.
		double phase = 0.0;
		for (size_t i = 0; i < length; ++i)
		{
			const double t = static_cast<double>(i) / length;
			const double frequency = 1100.0 + 40.0 * std::sin(2.0 * kPi * 6.0 * t);
			samples[i] = static_cast<float>(samples[i] * 1.0 + 0.35 * (std::sin(2.0 * kPi * phase) + 0.3 * std::sin(4.0 * kPi * phase)));
			phase += frequency / kSampleRate;
		}
		Normalise(samples, 0.7);
		return samples;
	}

	// ---- One-shots -------------------------------------------------------------------------------------

	// Noise burst with a low boom: the blast of barrels, TNT, the bomb, rockets and the cannon's shot.
	Samples Explosion(double seconds, double boomFrequency, double noiseCutoff, uint64_t seed)
	{
		Random random(seed);
		const size_t length = Frames(seconds);
		Samples samples(length, 0.0f);
		Samples noise(length);
		for (float& sample : noise)
		{
			sample = static_cast<float>(random.Signed());
		}
		Samples rumble = noise;
		LowPass(rumble, 180.0);
		LowPass(rumble, 180.0);
		LowPass(noise, noiseCutoff);
		double boomPhase = 0.0;
		for (size_t i = 0; i < length; ++i)
		{
			const double t = static_cast<double>(i) / kSampleRate;
			const double crack = std::exp(-t * 9.0);
			const double body = std::exp(-t * 2.2);
			const double frequency = boomFrequency * (0.55 + 0.45 * std::exp(-t * 6.0));
			boomPhase += frequency / kSampleRate;
			const double boom = std::sin(2.0 * kPi * boomPhase) * std::exp(-t * 3.5);
			samples[i] = static_cast<float>(noise[i] * (0.9 * crack + 0.25 * body) + 4.0 * rumble[i] * body + 0.9 * boom);
		}
		FadeEdges(samples, 0.001, 0.05);
		Normalise(samples, 0.89);
		return samples;
	}

	// A struck object: a few decaying partials over a short noise click.
	Samples Knock(double seconds, const std::vector<double>& partials, double decay, double noiseAmount, double noiseCutoff, uint64_t seed)
	{
		Random random(seed);
		const size_t length = Frames(seconds);
		Samples noise(length);
		for (float& sample : noise)
		{
			sample = static_cast<float>(random.Signed());
		}
		LowPass(noise, noiseCutoff);
		Samples samples(length, 0.0f);
		for (size_t i = 0; i < length; ++i)
		{
			const double t = static_cast<double>(i) / kSampleRate;
			double value = noise[i] * noiseAmount * std::exp(-t * 40.0);
			for (size_t p = 0; p < partials.size(); ++p)
			{
				value += std::sin(2.0 * kPi * partials[p] * t + p) * std::exp(-t * decay * (1.0 + 0.5 * p)) / (1.0 + p);
			}
			samples[i] = static_cast<float>(value);
		}
		FadeEdges(samples, 0.0005, 0.02);
		Normalise(samples, 0.85);
		return samples;
	}

	// A tone of square, saw or triangle with its own envelope; frequency may glide.
	Samples Tone(double seconds, const std::function<double(double)>& frequency, const std::function<double(double)>& envelope,
		int wave, double peak)
	{
		const size_t length = Frames(seconds);
		Samples samples(length, 0.0f);
		double phase = 0.0;
		for (size_t i = 0; i < length; ++i)
		{
			const double t = static_cast<double>(i) / kSampleRate;
			double value = 0.0;
			switch (wave)
			{
			case 0: value = std::sin(2.0 * kPi * phase); break;
			case 1: value = 0.5 * Square(phase, 0.5); break;
			case 2: value = 0.6 * Saw(phase); break;
			default: value = Triangle(phase); break;
			}
			samples[i] = static_cast<float>(value * envelope(t));
			phase += frequency(t) / kSampleRate;
		}
		LowPass(samples, 7000.0);
		FadeEdges(samples, 0.002, 0.01);
		Normalise(samples, peak);
		return samples;
	}

	void MixInto(Samples& target, const Samples& source, double at, double gain)
	{
		const size_t start = Frames(at);
		if (target.size() < start + source.size())
		{
			target.resize(start + source.size(), 0.0f);
		}
		for (size_t i = 0; i < source.size(); ++i)
		{
			target[start + i] += static_cast<float>(source[i] * gain);
		}
	}

	std::function<double(double)> Constant(double value)
	{
		return [value](double) { return value; };
	}

	std::function<double(double)> Decay(double attack, double rate)
	{
		return [attack, rate](double t) { return std::min(1.0, t / attack) * std::exp(-t * rate); };
	}

	// Noise through a band pass whose centre sweeps from one frequency to another: splashes, oil, whooshes.
	Samples Sweep(double seconds, double fromFrequency, double toFrequency, double q, const std::function<double(double)>& envelope, uint64_t seed)
	{
		Random random(seed);
		const size_t length = Frames(seconds);
		Samples samples(length, 0.0f);
		BandPass band(q);
		for (size_t i = 0; i < length; ++i)
		{
			const double t = static_cast<double>(i) / length;
			const double cutoff = fromFrequency * std::pow(toFrequency / fromFrequency, t);
			samples[i] = static_cast<float>(band.Process(random.Signed(), cutoff) * envelope(static_cast<double>(i) / kSampleRate));
		}
		FadeEdges(samples, 0.002, 0.03);
		Normalise(samples, 0.85);
		return samples;
	}

	// ---- Files -----------------------------------------------------------------------------------------

	int16_t ToPcm(float sample)
	{
		const double clamped = std::max(-1.0, std::min(1.0, static_cast<double>(sample)));
		return static_cast<int16_t>(std::lround(clamped * 32767.0));
	}

	// The file is written beside its final name and renamed, so an interrupted build leaves no half file.
	bool WriteFileAtomically(const std::string& path, const std::string& bytes)
	{
		// Several build trees may write the same data at once: each writes its own temporary file.
		const std::string temporary = path + "." + std::to_string(getpid()) + ".partial";
		FILE* file = fopen(temporary.c_str(), "wb");
		if (nullptr == file)
		{
			fprintf(stderr, "audio_generator: cannot write \"%s\"\n", temporary.c_str());
			return false;
		}
		const bool isWritten = (bytes.size() == fwrite(bytes.data(), 1, bytes.size(), file));
		if (0 != fclose(file) || false == isWritten || 0 != rename(temporary.c_str(), path.c_str()))
		{
			fprintf(stderr, "audio_generator: cannot write \"%s\"\n", path.c_str());
			remove(temporary.c_str());
			return false;
		}
		return true;
	}

	bool WriteWave(const std::string& path, const Samples& samples)
	{
		std::vector<int16_t> pcm;
		pcm.reserve(samples.size());
		for (float sample : samples)
		{
			pcm.push_back(ToPcm(sample));
		}
		return WriteFileAtomically(path, WaveWriter::MonoPcm16(kSampleRate, pcm));
	}

	bool WriteOggVorbis(const std::string& path, const Samples& left, const Samples& right)
	{
		std::string bytes;
		const bool isEncoded = OggVorbisWriter::Encode(
			2, kSampleRate, 0.3f, 0x5D1F7, left.size(), 4096,
			[&left, &right](float** buffer, size_t firstFrame, size_t count) {
				std::memcpy(buffer[0], left.data() + firstFrame, count * sizeof(float));
				std::memcpy(buffer[1], right.data() + firstFrame, count * sizeof(float));
			},
			bytes);
		return true == isEncoded && true == WriteFileAtomically(path, bytes);
	}

	// ---- Music -----------------------------------------------------------------------------------------

	struct Piece
	{
		const char* name;
		uint64_t seed;
		double tempo; // beats per minute
		int bars; // 4 beats each
		int key; // MIDI note of the tonic
		bool minor;
		std::vector<int> progression; // scale degrees (0-based), one chord per bar, repeated
		int leadWave; // 1 square, 2 saw, 3 triangle
	};

	double NoteFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

	// The piece is rendered into a ring the length of the loop: every note's tail that runs past the end
	// lands at the start, so the file loops without a click.
	class Ring
	{
	public:
		explicit Ring(size_t length) :
			mLeft(length, 0.0f), mRight(length, 0.0f) {}

		void Add(size_t at, double value, double pan)
		{
			const size_t index = at % mLeft.size();
			mLeft[index] += static_cast<float>(value * (1.0 - pan) * 0.5 * 2.0 * 0.7071);
			mRight[index] += static_cast<float>(value * (1.0 + pan) * 0.5 * 2.0 * 0.7071);
		}

		Samples mLeft, mRight;
	};

	void RenderMusic(const Piece& piece, Samples& left, Samples& right)
	{
		Random random(piece.seed);
		const double beatSeconds = 60.0 / piece.tempo;
		const size_t length = Frames(piece.bars * 4 * beatSeconds);
		Ring ring(length);

		const int majorSteps[7] = { 0, 2, 4, 5, 7, 9, 11 };
		const int minorSteps[7] = { 0, 2, 3, 5, 7, 8, 10 };
		const int* steps = (true == piece.minor) ? minorSteps : majorSteps;
		const auto scaleNote = [&](int degree) {
			const int octave = (degree >= 0) ? degree / 7 : -((6 - degree) / 7);
			const int inScale = degree - octave * 7;
			return piece.key + octave * 12 + steps[inScale];
		};

		const auto addNote = [&](double startBeat, double beats, double midi, int wave, double volume, double pan, double attack,
								 double release, double duty) {
			const size_t start = Frames(startBeat * beatSeconds);
			const double noteSeconds = beats * beatSeconds;
			const size_t total = Frames(noteSeconds + release);
			const double frequency = NoteFrequency(midi);
			double phase = 0.0;
			for (size_t i = 0; i < total; ++i)
			{
				const double t = static_cast<double>(i) / kSampleRate;
				double envelope = std::min(1.0, t / attack);
				if (t > noteSeconds)
				{
					envelope *= std::max(0.0, 1.0 - (t - noteSeconds) / release);
				}
				// A soft decay while held, like a plucked synth.
				envelope *= 0.65 + 0.35 * std::exp(-t * 4.0);
				double value = 0.0;
				switch (wave)
				{
				case 1: value = 0.5 * Square(phase, duty); break;
				case 2: value = 0.5 * (Saw(phase) + Saw(phase * 1.006)); break;
				case 3: value = Triangle(phase); break;
				default: value = std::sin(2.0 * kPi * phase); break;
				}
				ring.Add(start + i, value * envelope * volume, pan);
				phase += frequency / kSampleRate;
			}
		};

		const auto addKick = [&](double beat, double volume) {
			const size_t start = Frames(beat * beatSeconds);
			double phase = 0.0;
			for (size_t i = 0; i < Frames(0.3); ++i)
			{
				const double t = static_cast<double>(i) / kSampleRate;
				phase += (45.0 + 110.0 * std::exp(-t * 30.0)) / kSampleRate;
				ring.Add(start + i, std::sin(2.0 * kPi * phase) * std::exp(-t * 9.0) * std::min(1.0, t / 0.001) * volume, 0.0);
			}
		};

		const auto addNoiseHit = [&](double beat, double seconds, double decay, double cutoff, bool isHigh, double volume, double pan,
									 double toneFrequency) {
			const size_t start = Frames(beat * beatSeconds);
			const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kSampleRate);
			double state = 0.0;
			for (size_t i = 0; i < Frames(seconds); ++i)
			{
				const double t = static_cast<double>(i) / kSampleRate;
				const double white = random.Signed();
				state += a * (white - state);
				double value = (true == isHigh) ? white - state : state * 2.0;
				value += 0.5 * std::sin(2.0 * kPi * toneFrequency * t) * std::exp(-t * 25.0);
				ring.Add(start + i, value * std::exp(-t * decay) * std::min(1.0, t / 0.0005) * volume, pan);
			}
		};

		const int progressionLength = static_cast<int>(piece.progression.size());
		// A motif of eight steps per bar, drawn once from the seed and varied per section.
		std::vector<int> motif(16);
		for (int& step : motif)
		{
			step = random.Below(5);
		}

		for (int bar = 0; bar < piece.bars; ++bar)
		{
			const int section = (bar / 8) % 4; // 0 intro-ish, 1 groove, 2 lead, 3 full
			const int root = piece.progression[static_cast<size_t>(bar % progressionLength)];
			const double barBeat = bar * 4.0;
			const int chord[3] = { scaleNote(root), scaleNote(root + 2), scaleNote(root + 4) };

			// Drums: kick on the beats, snare on two and four, hats on the off-beats (sixteenths later).
			for (int beat = 0; beat < 4; ++beat)
			{
				addKick(barBeat + beat, 0.9);
				if (1 == beat % 2 && section > 0)
				{
					addNoiseHit(barBeat + beat, 0.25, 14.0, 2500.0, false, 0.45, 0.1, 190.0);
				}
				const int hatCount = (section >= 2) ? 4 : 2;
				for (int hat = 0; hat < hatCount; ++hat)
				{
					if (2 == hatCount && 0 == hat)
					{
						continue;
					}
					const double at = barBeat + beat + hat * (4.0 / hatCount) / 4.0;
					addNoiseHit(at, 0.06, 60.0, 6000.0, true, (0 == hat % 2) ? 0.12 : 0.2, -0.3, 0.0);
				}
			}
			if (7 == bar % 8)
			{
				// A fill into the next section.
				for (int hit = 0; hit < 4; ++hit)
				{
					addNoiseHit(barBeat + 3.0 + hit * 0.25, 0.15, 18.0, 3000.0, false, 0.3 + 0.05 * hit, 0.2 - 0.1 * hit, 220.0 - hit * 20.0);
				}
			}

			// Bass: eighth notes on the root, the fifth on the last pair.
			for (int eighth = 0; eighth < 8; ++eighth)
			{
				const int note = (eighth >= 6) ? chord[2] - 24 : chord[0] - 24;
				addNote(barBeat + eighth * 0.5, 0.42, note, 1, 0.28, 0.0, 0.003, 0.03, 0.25);
			}

			// Chords: a held detuned saw pad, quiet, from the second section on; an arpeggio otherwise.
			if (section != 0)
			{
				for (int voice = 0; voice < 3; ++voice)
				{
					addNote(barBeat, 3.8, chord[voice], 2, 0.06, -0.5 + 0.5 * voice, 0.08, 0.3, 0.5);
				}
			}
			for (int sixteenth = 0; sixteenth < 16; ++sixteenth)
			{
				const int voice = sixteenth % 3;
				addNote(barBeat + sixteenth * 0.25, 0.2, chord[voice] + 12, 1, (section == 2) ? 0.05 : 0.08, 0.4, 0.002, 0.04, 0.125);
			}

			// Lead: the motif over the chord's pentatonic notes, in the lead and full sections.
			if (section >= 2)
			{
				for (int step = 0; step < 8; ++step)
				{
					const int pick = motif[static_cast<size_t>((step + (bar % 2) * 8) % 16)];
					if (3 == step % 4 && 0 == (bar + step) % 3)
					{
						continue; // breathing space
					}
					const int degree = root + ((pick < 3) ? pick * 2 : pick + 2);
					const double length = (7 == step) ? 0.9 : 0.45;
					addNote(barBeat + step * 0.5, length, scaleNote(degree) + 12, piece.leadWave, 0.16, -0.2, 0.005, 0.08, 0.5);
				}
			}
		}

		left = ring.mLeft;
		right = ring.mRight;
		// Soft saturation keeps the peaks round, then one gain for both channels.
		double largest = 0.0;
		for (size_t i = 0; i < length; ++i)
		{
			left[i] = static_cast<float>(std::tanh(left[i] * 0.9));
			right[i] = static_cast<float>(std::tanh(right[i] * 0.9));
			largest = std::max(largest, std::max(std::fabs(static_cast<double>(left[i])), std::fabs(static_cast<double>(right[i]))));
		}
		const double gain = 0.8 / largest;
		for (size_t i = 0; i < length; ++i)
		{
			left[i] = static_cast<float>(left[i] * gain);
			right[i] = static_cast<float>(right[i] * gain);
		}
	}

	const Piece thePieces[] = {
		{ "menu_music", 101, 112.0, 32, 57, true, { 0, 5, 2, 6 }, 3 },
		{ "game_music_a", 202, 132.0, 36, 52, true, { 0, 0, 5, 6 }, 1 },
		{ "game_music_b", 303, 140.0, 36, 55, false, { 0, 4, 5, 3 }, 2 },
		{ "game_music_c", 404, 124.0, 32, 50, true, { 0, 6, 5, 4 }, 1 },
	};

	// ---- The effects -----------------------------------------------------------------------------------

	bool WriteEffects(const std::string& directory)
	{
		struct Effect
		{
			const char* file;
			std::function<Samples(void)> make;
		};

		const std::vector<Effect> effects = {
			// Engine loops, rising fundamentals: 60 Hz, 90 Hz and 131.25 Hz.
			{ "racecar_engine_a.wav", [] { return EngineLoop(735, 60, 0.9, 11); } },
			{ "racecar_engine_b.wav", [] { return EngineLoop(490, 90, 0.8, 12); } },
			{ "racecar_engine_c.wav", [] { return EngineLoop(336, 131, 0.7, 13); } },
			{ "racecar_skidding.wav", [] { return SkidLoop(14); } },
			{ "race_start.wav", [] {
				 Samples samples;
				 const auto beep = [](double frequency, double seconds) {
					 return Tone(
						 seconds, Constant(frequency), [seconds](double t) { return (t < seconds - 0.03) ? 1.0 : (seconds - t) / 0.03; }, 1, 0.7);
				 };
				 MixInto(samples, beep(587.33, 0.16), 0.0, 1.0);
				 MixInto(samples, beep(880.0, 0.45), 0.22, 1.0);
				 MixInto(samples, beep(1174.66, 0.45), 0.22, 0.5);
				 Normalise(samples, 0.8);
				 return samples;
			 } },
			{ "apply_penalty.wav", [] {
				 return Tone(
					 0.45, [](double t) { return 330.0 - 180.0 * t; }, [](double t) { return (t < 0.2) ? 1.0 : std::max(0.0, 1.0 - (t - 0.2) / 0.25); }, 1, 0.7);
			 } },
			{ "racecar_eject_shell.wav", [] {
				 Samples samples = Knock(0.7, { 310.0, 487.0, 733.0, 1120.0, 1610.0 }, 7.0, 1.2, 5000.0, 21);
				 MixInto(samples, Explosion(0.5, 70.0, 2500.0, 22), 0.0, 0.5);
				 Normalise(samples, 0.85);
				 return samples;
			 } },
			{ "contact_wall_hard.wav", [] {
				 Samples samples = Knock(0.55, { 70.0, 141.0, 385.0, 620.0 }, 9.0, 2.0, 3000.0, 23);
				 Normalise(samples, 0.88);
				 return samples;
			 } },
			{ "contact_wall_light.wav", [] { return Knock(0.18, { 160.0, 410.0 }, 30.0, 1.0, 2500.0, 24); } },
			{ "contact_oil.wav", [] { return Sweep(0.45, 300.0, 1400.0, 3.0, Decay(0.03, 6.0), 25); } },
			{ "contact_water.wav", [] {
				 Samples samples = Sweep(0.9, 3500.0, 600.0, 1.2, Decay(0.01, 4.0), 26);
				 MixInto(samples, Sweep(0.5, 500.0, 250.0, 2.0, Decay(0.005, 8.0), 27), 0.0, 0.6);
				 Normalise(samples, 0.85);
				 return samples;
			 } },
			{ "contact_explosive_barrel.wav", [] { return Explosion(1.6, 62.0, 3500.0, 31); } },
			{ "contact_proximity_mine.wav", [] { return Explosion(1.3, 85.0, 5500.0, 32); } },
			{ "proximity_mine_beep.wav", [] {
				 return Tone(
					 0.12, Constant(1760.0), [](double t) { return (t < 0.1) ? 1.0 : (0.12 - t) / 0.02; }, 1, 0.6);
			 } },
			{ "proximity_mine_activate.wav", [] {
				 Samples samples;
				 MixInto(samples, Tone(0.08, Constant(1318.5), Constant(1.0), 1, 0.6), 0.0, 1.0);
				 MixInto(samples, Tone(0.08, Constant(1760.0), Constant(1.0), 1, 0.6), 0.11, 1.0);
				 MixInto(samples, Tone(0.14, Constant(2349.3), Decay(0.002, 10.0), 1, 0.6), 0.22, 1.0);
				 return samples;
			 } },
			{ "spike_activate.wav", [] {
				 Samples samples = Tone(
					 0.35, [](double t) { return 900.0 + 2200.0 * t; }, Decay(0.005, 9.0), 2, 0.6);
				 MixInto(samples, Knock(0.3, { 2100.0, 3170.0, 4400.0 }, 14.0, 0.6, 8000.0, 33), 0.0, 0.5);
				 Normalise(samples, 0.8);
				 return samples;
			 } },
			{ "spike_deactivate.wav", [] {
				 Samples samples = Tone(
					 0.35, [](double t) { return 1700.0 - 2000.0 * t; }, Decay(0.005, 9.0), 2, 0.6);
				 MixInto(samples, Knock(0.25, { 1500.0, 2400.0 }, 16.0, 0.5, 6000.0, 34), 0.0, 0.5);
				 Normalise(samples, 0.8);
				 return samples;
			 } },
			{ "contact_metal.wav", [] { return Knock(0.6, { 420.0, 1090.0, 1730.0, 2610.0 }, 6.0, 0.8, 6000.0, 35); } },
			{ "contact_tire.wav", [] { return Knock(0.3, { 95.0, 190.0, 260.0 }, 14.0, 0.5, 900.0, 36); } },
			{ "contact_cone.wav", [] { return Knock(0.22, { 520.0, 880.0, 1330.0 }, 22.0, 0.6, 3000.0, 37); } },
			{ "contact_crate.wav", [] { return Knock(0.3, { 180.0, 345.0, 610.0 }, 18.0, 1.5, 2000.0, 38); } },
			{ "contact_plank.wav", [] {
				 Samples samples = Knock(0.45, { 150.0, 290.0, 470.0 }, 12.0, 2.5, 4000.0, 39);
				 MixInto(samples, Sweep(0.3, 4000.0, 1500.0, 1.0, Decay(0.002, 14.0), 40), 0.02, 0.7);
				 Normalise(samples, 0.85);
				 return samples;
			 } },
			{ "contact_spikes.wav", [] { return Knock(0.25, { 2300.0, 3600.0, 5200.0 }, 18.0, 1.0, 9000.0, 41); } },
			{ "victory.wav", [] {
				 Samples samples;
				 const double notes[] = { 523.25, 659.25, 783.99, 1046.5 };
				 for (int i = 0; i < 4; ++i)
				 {
					 const double seconds = (3 == i) ? 1.4 : 0.18;
					 MixInto(samples, Tone(seconds, Constant(notes[i]), Decay(0.005, (3 == i) ? 1.5 : 3.0), 1, 0.6), i * 0.16, 1.0);
					 MixInto(samples, Tone(seconds, Constant(notes[i] * 0.5), Decay(0.005, (3 == i) ? 1.5 : 3.0), 2, 0.6), i * 0.16, 0.5);
				 }
				 MixInto(samples, Tone(1.4, Constant(783.99), Decay(0.01, 1.5), 3, 0.6), 0.48, 0.6);
				 MixInto(samples, Tone(1.4, Constant(659.25), Decay(0.01, 1.5), 3, 0.6), 0.48, 0.6);
				 FadeEdges(samples, 0.001, 0.05);
				 Normalise(samples, 0.85);
				 return samples;
			 } },
			{ "interface_focus.wav", [] { return Tone(0.05, Constant(1568.0), Decay(0.001, 60.0), 1, 0.5); } },
			{ "interface_select.wav", [] {
				 Samples samples;
				 MixInto(samples, Tone(0.07, Constant(987.77), Decay(0.001, 25.0), 1, 0.6), 0.0, 1.0);
				 MixInto(samples, Tone(0.12, Constant(1318.5), Decay(0.001, 20.0), 1, 0.6), 0.06, 1.0);
				 return samples;
			 } },
			{ "interface_select_back.wav", [] {
				 Samples samples;
				 MixInto(samples, Tone(0.07, Constant(987.77), Decay(0.001, 25.0), 1, 0.6), 0.0, 1.0);
				 MixInto(samples, Tone(0.12, Constant(659.25), Decay(0.001, 20.0), 1, 0.6), 0.06, 1.0);
				 return samples;
			 } },
			{ "interface_race.wav", [] {
				 // A bright stab at once, then a rising whoosh under a rising tone.
				 Samples samples = Sweep(
					 0.7, 300.0, 5000.0, 2.5, [](double t) { return std::min(1.0, 0.3 + t / 0.3) * std::exp(-std::max(0.0, t - 0.3) * 12.0); }, 42);
				 MixInto(samples, Tone(
									  0.5, [](double t) { return 440.0 * std::pow(2.0, t * 2.0); }, Decay(0.005, 4.0), 1, 0.6),
					 0.0, 0.7);
				 Normalise(samples, 0.85);
				 return samples;
			 } },
		};

		for (const Effect& effect : effects)
		{
			if (false == WriteWave(directory + "/" + effect.file, effect.make()))
			{
				return false;
			}
		}
		return true;
	}
}

int main(int argumentCount, char** argumentValues)
{
	if (3 != argumentCount)
	{
		fprintf(stderr, "usage: audio_generator <output directory> effects|<music name>\n");
		return 2;
	}
	const std::string directory = argumentValues[1];
	const std::string what = argumentValues[2];
	if ("effects" == what)
	{
		return (true == WriteEffects(directory)) ? 0 : 1;
	}
	for (const Piece& piece : thePieces)
	{
		if (what == piece.name)
		{
			Samples left, right;
			RenderMusic(piece, left, right);
			return (true == WriteOggVorbis(directory + "/" + piece.name + ".ogg", left, right)) ? 0 : 1;
		}
	}
	fprintf(stderr, "audio_generator: unknown sound \"%s\"\n", what.c_str());
	return 2;
}
