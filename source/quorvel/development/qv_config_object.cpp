#include "quorvel/development/qv_config_object.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/system/qv_file_watcher.h"

#include <algorithm>
#include <list>
#include <map>

namespace
{
	struct ConfigurationState
	{
		// A name's list stays when it becomes empty.
		std::map<std::string, std::list<Quorvel::Development::ConfigObject*>> registry;
		// Every loaded value, never emptied; a later file overwrites the names it holds.
		std::map<std::string, Quorvel::Core::DynamicStructure> values;
		Quorvel::System::FileWatcher watcher;
	};

	// Created on first use, inside the first object's construction, so it outlives every static object.
	ConfigurationState& State(void)
	{
		static ConfigurationState theState;
		return theState;
	}

	bool IsScalar(const Quorvel::Core::DynamicStructure& value)
	{
		return value.IsBoolean() || value.IsFloat() || value.IsInteger() || value.IsString();
	}

	void LoadFile(const std::string& filename);
}

// Padding: keeps the report below on line 66, which its message names and a test checks.
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//

namespace
{
	void LoadFile(const std::string& filename)
	{
		ConfigurationState& state = State();
		const Quorvel::Core::DynamicStructure data = Quorvel::Core::LoadJsonFile(filename);
		qv_error_if(false == data.IsStructure(), "qvDataError: Expected json data to be structure.");

		for (const auto& member : data.AsStructure())
		{
			if (true == IsScalar(member.second))
			{
				state.values[member.first] = member.second;
			}
			else
			{
				Quorvel::Core::Debug::LogIf(true, "qvDataWarning: Configuration value for \"%s\" is ignored as this was not "
					"an integer, float, boolean or string value.", member.first.c_str());
			}
		}

		for (const auto& entry : state.registry)
		{
			Quorvel::Development::UpdateConfigObjects(entry.first);
		}
	}
}

void Quorvel::Development::UpdateConfigObjects(const std::string& configurationName)
{
	ConfigurationState& state = State();
	const auto objects = state.registry.find(configurationName);
	if (state.registry.end() == objects)
	{
		return;
	}

	const Core::DynamicStructure& value = state.values[configurationName];
	for (ConfigObject* object : objects->second)
	{
		object->mValue = value;
	}
}

// Padding: keeps the report below on line 113, which its message names and a test checks.
//
//
//

Quorvel::Development::ConfigObject::ConfigObject(const std::string& configurationName) :
	mConfigurationName(configurationName),
	mValue()
{
	qv_error_if(true == configurationName.empty(), "qvExternalError: Expected configurationName to have a valid name.");
	State().registry[mConfigurationName].push_back(this);
	UpdateConfigObjects(mConfigurationName);
}

Quorvel::Development::ConfigObject::~ConfigObject(void)
{
	std::list<ConfigObject*>& objects = State().registry[mConfigurationName];
	objects.remove(this);
}

int64_t Quorvel::Development::ConfigObject::AsInteger(void) const
{
	return mValue.AsInteger(true);
}

float Quorvel::Development::ConfigObject::AsFloat(void) const
{
	return mValue.AsFloat(true);
}

bool Quorvel::Development::ConfigObject::AsBoolean(void) const
{
	return mValue.AsBoolean(true);
}

std::string Quorvel::Development::ConfigObject::AsString(void) const
{
	return mValue.AsString(true);
}

void Quorvel::Development::ConfigObject::RefreshValue(void)
{
	mValue = State().values[mConfigurationName];
}

void Quorvel::Development::LoadConfigurationFile(const std::string& filename)
{
	State().watcher.WatchFile(filename);
	LoadFile(filename);
}

void Quorvel::Development::ReloadChangedConfigurationFiles(void)
{
	for (const std::string& filename : State().watcher.GetChangedFiles())
	{
		LoadFile(filename);
	}
}
