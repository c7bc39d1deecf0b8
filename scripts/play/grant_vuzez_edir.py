#!/usr/bin/env python3
"""Customer service grants a player Vuzez Edir: the player's cloud copy in the stand-in cloud of a
data folder is edited with zeph-cs and pasted back as the dashboard does (the record's version
raised), so that the player's next start takes the cloud copy.

usage: grant_vuzez_edir.py DATA_DIR AMOUNT ZEPH_CS
"""
import json
import subprocess
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip())
    folder, amount, zeph_cs = sys.argv[1:]
    path = folder + "/cloud-backend/players.json"
    with open(path) as f:
        cloud = json.load(f)
    if len(cloud.get("players", [])) != 1:
        sys.exit(f"{path}: expected one player")
    data = cloud["players"][0]["data"]
    record = data["prod_user_data"]
    # The dashboard shows the record as JSON text in quotes; zeph-cs reads and writes that form.
    edited = subprocess.run([zeph_cs, "--vuzez-edir", amount], input=json.dumps(record["value"]),
                            capture_output=True, text=True, check=True)
    record["value"] = json.loads(edited.stdout)
    record["version"] += 1
    data["prod_user_data_version"]["value"] += 1
    data["prod_user_data_version"]["version"] += 1
    with open(path, "w") as f:
        json.dump(cloud, f)


if __name__ == "__main__":
    main()
